#include "window/toolbaricons.h"

#include <QImage>
#include <QPixmap>
#include <vector>

#include "window/toolbarpictures.h"
#include "window/windowiconpixels.h"

namespace rastrel {

QIcon toolbarIcon(const QString& actionName)
{
    static const struct {
        QLatin1String actionName;
        const char* const* picture;
    } actionPictures[] = {
        {QLatin1String("newFontAction"), pictures::newpicture}, {QLatin1String("openFontAction"), pictures::openpicture},
        {QLatin1String("saveAction"), pictures::savepicture},   {QLatin1String("cutAction"), pictures::cutpicture},
        {QLatin1String("copyAction"), pictures::copypicture},   {QLatin1String("pasteAction"), pictures::pastepicture},
    };
    for (const auto& [name, picture] : actionPictures)
        if (actionName == name)
            return QIcon(QPixmap(picture));
    return QIcon();
}

QIcon toolbarButtonIcon(const QString& actionName)
{
    const QIcon picture = toolbarIcon(actionName);
    if (picture.isNull())
        return picture;
    QImage image = picture.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = image.pixel(0, 0);
    // A flood fill from the edges, four neighbours at a time.
    std::vector<QPoint> pending;
    for (int i = 0; i < image.width(); ++i)
        pending.insert(pending.end(), {QPoint(i, 0), QPoint(i, image.height() - 1)});
    for (int i = 0; i < image.height(); ++i)
        pending.insert(pending.end(), {QPoint(0, i), QPoint(image.width() - 1, i)});
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != ground)
            continue;
        image.setPixel(p, qRgba(0, 0, 0, 0));
        pending.insert(pending.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return QIcon(QPixmap::fromImage(image));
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
