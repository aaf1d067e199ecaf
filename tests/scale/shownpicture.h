#pragma once

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <vector>

#include "app/window.h"
#include "render/canvas.h"

// The window as drawn on the screen, in device pixels, and the runs of colour along its lines.
namespace rastrel::testing {

// The runs of equal colour along one row or column of an image.
struct ColourRun {
    QRgb colour;
    int start, length;
};

inline std::vector<ColourRun> runs(const QImage& image, QPoint from, QPoint step, int count)
{
    std::vector<ColourRun> found;
    QPoint at = from;
    for (int i = 0; i < count; ++i, at += step) {
        const QRgb colour = image.pixel(at);
        if (found.empty() || found.back().colour != colour)
            found.push_back({colour, i, 0});
        ++found.back().length;
    }
    return found;
}

inline qreal screenRatio(Window& t)
{
    return t.w.devicePixelRatioF();
}

// The whole window drawn as on the screen, in device pixels.
inline QImage shown(Window& t)
{
    QApplication::processEvents();
    return t.w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel of a point of a widget.
inline QPoint devicePoint(Window& t, QWidget* widget, QPointF logical)
{
    const QPointF inWindow = QPointF(widget->mapTo(&t.w, QPoint(0, 0))) + logical;
    return (inWindow * screenRatio(t)).toPoint();
}

// The device pixels along a line through a picture's drawing area (inside its frame), at a
// logical position from the area's corner, over the area's whole width or height.
inline std::vector<ColourRun> through(Window& t, const QImage& image, PictureWidget* widget, qreal at, bool across)
{
    const QRect area = widget->contentsRect();
    const QPoint from = devicePoint(t, widget, QPointF(area.topLeft()) + (across ? QPointF(0, at) : QPointF(at, 0)));
    const int length = static_cast<int>((across ? area.width() : area.height()) * screenRatio(t));
    return runs(image, from, across ? QPoint(1, 0) : QPoint(0, 1), length);
}

inline bool isGlyphColour(QRgb colour) { return colour == paletteColour(0) || colour == paletteColour(15); }

}  // namespace rastrel::testing
