#include "window/toolbaricons.h"

#include <QPixmap>

#include "window/toolbarpictures.h"
#include "window/windowiconpixels.h"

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

QIcon applicationWindowIcon()
{
    static const QIcon icon = [] {
        QIcon sizes;
        auto add = [&sizes](const std::uint32_t* pixels, int size) {
            // The image only borrows the pixels; the pixmap made from it is a copy.
            const QImage image(reinterpret_cast<const uchar*>(pixels), size, size, size * 4, QImage::Format_ARGB32);
            sizes.addPixmap(QPixmap::fromImage(image));
        };
        add(pictures::windowIcon16, 16);
        add(pictures::windowIcon32, 32);
        add(pictures::windowIcon48, 48);
        return sizes;
    }();
    return icon;
}

}  // namespace rastrel
