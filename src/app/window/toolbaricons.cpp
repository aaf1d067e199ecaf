#include "window/toolbaricons.h"

#include <QPixmap>

#include "window/toolbarpictures.h"

namespace rastrel {

QIcon toolbarIcon(int index)
{
    static const char* const* const pictures[6] = {pictures::newpicture,  pictures::openpicture,
                                                   pictures::savepicture, pictures::cutpicture,
                                                   pictures::copypicture, pictures::pastepicture};
    if (index < 0 || index >= 6)
        return QIcon();
    return QIcon(QPixmap(pictures[index]));
}

// Built once: adding a file to an icon decodes the picture there and then.
QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon sizes;
        for (int size : {16, 32, 48, 64, 128, 256})
            sizes.addFile(QStringLiteral(":/icons/rastrel-%1.png").arg(size), QSize(size, size));
        return sizes;
    }();
    return icon;
}

}  // namespace rastrel
