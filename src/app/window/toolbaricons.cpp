#include "window/toolbaricons.h"

#include <QImage>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QPixmap>
#include <vector>

#include "window/toolbarpictures.h"
#include "window/windowiconpixels.h"

namespace rastrel {

namespace {

// One of the toolbar's pictures as pixels, read straight from its lines rather than through
// the XPM reader, which took half a millisecond of the start for six small pictures. The
// first line gives the width, the height, the number of colours and one character a pixel;
// then comes a line "c c #RRGGBB" for each colour (its character c first, which may itself
// be "#"); then the rows.
QImage pictureImage(const char* const* picture)
{
    int width = 0, height = 0, colourCount = 0;
    std::sscanf(picture[0], "%d %d %d", &width, &height, &colourCount);
    std::array<QRgb, 256> colours{};
    for (int i = 1; i <= colourCount; ++i)
        colours[static_cast<unsigned char>(picture[i][0])] =
            0xFF000000U | static_cast<QRgb>(std::strtoul(std::strchr(picture[i] + 1, '#') + 1, nullptr, 16));
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const char* row = picture[1 + colourCount + y];
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = colours[static_cast<unsigned char>(row[x])];
    }
    return image;
}

const char* const* pictureOf(const QString& actionName)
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
            return picture;
    return nullptr;
}

}  // namespace

QIcon toolbarIcon(const QString& actionName)
{
    const char* const* picture = pictureOf(actionName);
    return picture ? QIcon(QPixmap::fromImage(pictureImage(picture))) : QIcon();
}

QIcon toolbarButtonIcon(const QString& actionName)
{
    const char* const* picture = pictureOf(actionName);
    if (!picture)
        return QIcon();
    QImage image = pictureImage(picture).convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const auto at = [pixels, width](int x, int y) -> QRgb& { return pixels[y * width + x]; };
    const QRgb ground = at(0, 0);
    // A flood fill from the edges, four neighbours at a time.
    std::vector<QPoint> pending;
    for (int i = 0; i < width; ++i)
        pending.insert(pending.end(), {QPoint(i, 0), QPoint(i, height - 1)});
    for (int i = 0; i < height; ++i)
        pending.insert(pending.end(), {QPoint(0, i), QPoint(width - 1, i)});
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= width || p.y() >= height || at(p.x(), p.y()) != ground)
            continue;
        at(p.x(), p.y()) = qRgba(0, 0, 0, 0);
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
