/*
 * Builds the program's icons: toolbar icons from compiled-in XPM pictures picked by index, and the
 * application icon from PNG resources in six sizes.
 */
#include "ui/toolbaricons.h"

#include <QPixmap>

#include "ui/toolbarpictures.h"

namespace rastrel {

QIcon toolbaricon(int index)
{
    static const char* const* const pictures[6] = {pictures::newpicture,  pictures::openpicture,
                                                   pictures::savepicture, pictures::cutpicture,
                                                   pictures::copypicture, pictures::pastepicture};
    // An index outside 0 to 5 gives a null icon instead of a read past the array.
    if (index < 0 || index >= 6)
        return QIcon();
    return QIcon(QPixmap(pictures[index]));
}

QIcon appicon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/rastrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace rastrel
