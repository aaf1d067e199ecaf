#include "window/picturewidget.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace rastrel {

namespace {

constexpr qreal slack = 1e-6;

// The canvas pixel shown at each device pixel along one side. A picture pixel of unit canvas
// pixels spans perUnit device pixels, shared out among its canvas pixels: canvas pixel i
// begins at device pixel i * perUnit / unit, rounded down, so the first of them, where the
// grid lines and separators lie, gets the narrowest share. With fewer device pixels than
// canvas pixels, some canvas pixels are left out evenly, never the first.
std::vector<int> canvasPixelAt(int canvasLength, int unit, int perUnit)
{
    std::vector<int> source(static_cast<std::size_t>(canvasLength / unit * perUnit));
    for (std::size_t d = 0; d < source.size(); ++d) {
        const int within = static_cast<int>(d) % perUnit;
        int i = within * unit / perUnit;
        if (perUnit >= unit) {
            i = unit - 1;
            while (i > 0 && i * perUnit / unit > within)
                --i;
        }
        source[d] = static_cast<int>(d) / perUnit * unit + i;
    }
    return source;
}

}  // namespace

PictureWidget::PictureWidget(const Canvas& canvas, QWidget* parent)
    : QFrame(parent),
      canvas(canvas),
      picture(reinterpret_cast<const uchar*>(canvas.data()), canvas.width(), canvas.height(), canvas.width() * 4,
              QImage::Format_RGB32)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The picture sits inside the frame alone: without the safe-area margins of a phone's
    // screen edge, which no desktop window has, and which are looked up through every
    // parent each time the contents are asked for, at every mouse move and repaint.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

void PictureWidget::setPicturePixel(int canvasPixels) { unit = std::max(1, canvasPixels); }

// The window's own scale, asked of the window at once: the widget's way there looks up its
// screen at every move and repaint. Cut to whole 65536ths as devicePixelRatioF and the
// painter's transform have it, so that a click lands where the picture was painted.
qreal PictureWidget::scale() const
{
    if (const QWindow* shown = window()->windowHandle()) {
        const qreal steps = QPaintDevice::devicePixelRatioFScale();
        return std::trunc(shown->devicePixelRatio() * steps) / steps;
    }
    return devicePixelRatioF();
}

// At a fractional scale the canvas pixels are shared out unevenly among device pixels, so
// the whole picture is repainted there.
void PictureWidget::showCanvasPart(const QRect& canvasPixels)
{
    if (scale() != 1) {
        update();
        return;
    }
    // Whole picture pixels, each perUnit pixels of the widget.
    const Placement at = unscaledPlacement();
    const auto shown = [&](int from, int to) {
        return std::pair(from / unit * at.perUnit, (to + unit - 1) / unit * at.perUnit);
    };
    const auto [left, right] = shown(canvasPixels.left(), canvasPixels.left() + canvasPixels.width());
    const auto [top, bottom] = shown(canvasPixels.top(), canvasPixels.top() + canvasPixels.height());
    update(QRect(left, top, right - left, bottom - top).translated(at.origin.toPoint()));
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// At a scale such as 1.25 a canvas pixel would be drawn one or two device pixels wide by
// turns, and the pixels of a glyph would differ in size. So each picture pixel gets the
// same whole number of device pixels, the most that fit in its place, which the window
// sizes to the picture it wants shown; where the picture comes out smaller than its place
// it stands in the middle, on the window's colour.
PictureWidget::Placement PictureWidget::placement(const QTransform& toDevice) const
{
    // The whole device pixels inside the drawing area, which may begin and end inside one.
    const QRectF area = toDevice.mapRect(QRectF(contentsRect()));
    const QPointF start(std::ceil(area.left() - slack), std::ceil(area.top() - slack));
    const qreal fitsAcross = (std::floor(area.right() + slack) - start.x()) / (canvas.width() / unit);
    const qreal fitsDown = (std::floor(area.bottom() + slack) - start.y()) / (canvas.height() / unit);
    Placement at;
    at.perUnit = std::max(1, static_cast<int>(std::floor(std::min(fitsAcross, fitsDown) + slack)));
    at.deviceSize = QSize(canvas.width() / unit * at.perUnit, canvas.height() / unit * at.perUnit);
    const qreal spareX = area.right() - start.x() - at.deviceSize.width();
    const qreal spareY = area.bottom() - start.y() - at.deviceSize.height();
    const QPointF device(start.x() + std::max(0.0, std::floor(spareX / 2)), start.y() + std::max(0.0, std::floor(spareY / 2)));
    at.origin = toDevice.inverted().map(device);
    at.fills = spareX < 1 && spareY < 1 && start == area.topLeft();
    return at;
}

// At a scale of 1 each pixel of the widget is a device pixel wherever the widget lies: the
// same placement, in whole numbers.
PictureWidget::Placement PictureWidget::unscaledPlacement() const
{
    const QRect area = contentsRect();
    const int columns = canvas.width() / unit, rows = canvas.height() / unit;
    Placement at;
    at.perUnit = std::max(1, std::min(area.width() / columns, area.height() / rows));
    at.deviceSize = QSize(columns * at.perUnit, rows * at.perUnit);
    const int spareX = area.width() - at.deviceSize.width(), spareY = area.height() - at.deviceSize.height();
    at.origin = QPointF(area.left() + std::max(0, spareX / 2), area.top() + std::max(0, spareY / 2));
    at.fills = spareX < 1 && spareY < 1;
    return at;
}

// A widget's device pixels are those of its window's backing store, from the window's corner.
QTransform PictureWidget::screenTransform() const
{
    const qreal ratio = devicePixelRatioF();
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    return QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(ratio, ratio);
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const qreal ratio = scale();
    const Placement at = ratio == 1 ? unscaledPlacement() : placement(painter.deviceTransform());
    if (ratio == 1 && at.perUnit == unit && at.fills) {
        // Only the repainted parts of the picture, each alone: the painter, clipped to all of
        // them, would copy their bounding rectangle through the clip a span at a time.
        for (const QRect& part : event->region()) {
            const QRect shown = area.intersected(part);
            painter.drawImage(shown.topLeft(), picture, shown.translated(-area.topLeft()));
        }
    } else {
        painter.setClipRect(area.intersected(event->rect()));
        if (!at.fills)
            painter.fillRect(area, palette().window());
        // The device pixels of the picture inside the repainted part, from the picture's corner.
        const QTransform toDevice = painter.deviceTransform();
        const QPoint corner = toDevice.map(at.origin).toPoint();
        const QRect part = toDevice.mapRect(QRectF(area.intersected(event->rect())))
                               .toAlignedRect()
                               .translated(-corner)
                               .intersected(QRect(QPoint(0, 0), at.deviceSize));
        if (part.isEmpty())
            return;
        const std::vector<int> columns = canvasPixelAt(canvas.width(), unit, at.perUnit);
        const std::vector<int> rows = canvasPixelAt(canvas.height(), unit, at.perUnit);
        QImage shown(part.size(), QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
            const int row = rows[static_cast<std::size_t>(part.top() + y)];
            if (y > 0 && row == rows[static_cast<std::size_t>(part.top() + y - 1)]) {
                std::copy_n(reinterpret_cast<const std::uint32_t*>(shown.constScanLine(y - 1)), shown.width(), line);
                continue;
            }
            const std::uint32_t* source = canvas.data() + static_cast<std::size_t>(row) * canvas.width();
            for (int x = 0; x < shown.width(); ++x)
                line[x] = source[columns[static_cast<std::size_t>(part.left() + x)]];
        }
        shown.setDevicePixelRatio(ratio);
        painter.drawImage(toDevice.inverted().map(QPointF(corner + part.topLeft())), shown);
    }
    // The frame lies around the drawing area: a repaint of cells inside it leaves the frame be.
    if (!area.contains(event->rect())) {
        painter.setClipping(false);
        drawFrame(&painter);
    }
    if (focused) {
        painter.setClipRect(event->rect());
        drawFocusFrame(painter);
    }
}

// Over the widget's outermost two pixels: the strip's sunken frame, or the grid's outer
// cells, which have no frame around them; either way no other control is covered, and the
// picture keeps its place whether it shows the focus or not.
void PictureWidget::drawFocusFrame(QPainter& painter) const
{
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    constexpr int width = 2;
    const QRect all = rect();
    painter.fillRect(QRect(all.left(), all.top(), all.width(), width), colour);
    painter.fillRect(QRect(all.left(), all.bottom() - width + 1, all.width(), width), colour);
    painter.fillRect(QRect(all.left(), all.top(), width, all.height()), colour);
    painter.fillRect(QRect(all.right() - width + 1, all.top(), width, all.height()), colour);
}

QPointF PictureWidget::canvasPosition(const QMouseEvent* event) const
{
    const qreal ratio = scale();
    const Placement at = ratio == 1 ? unscaledPlacement() : placement(screenTransform());
    if (ratio == 1 && at.perUnit == unit)
        return event->position() - at.origin;
    const QPointF device = (event->position() - at.origin) * ratio;
    const auto toCanvas = [&](qreal d) {
        const qreal picturePixel = std::floor(d / at.perUnit);
        return picturePixel * unit + (d - picturePixel * at.perUnit) * unit / at.perUnit;
    };
    return {toCanvas(device.x()), toCanvas(device.y())};
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
    if (const int code = buttonCode(event->button()))
        emit pressed(code, canvasPosition(event), event->modifiers());
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(canvasPosition(event));
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (const int code = buttonCode(event->button()))
        emit released(code, canvasPosition(event));
}

// A notch of the wheel is 120 eighths of a degree; a touchpad sends fractions of one, which
// add up.
void PictureWidget::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    wheelTurn += event->angleDelta().y();
    const int notches = wheelTurn / 120;
    wheelTurn %= 120;
    if (notches != 0)
        emit zoomed(notches);
    event->accept();
}

void PictureWidget::setKeys(std::span<const EditKey> keys) { reported.assign(keys.begin(), keys.end()); }

std::optional<EditKey> PictureWidget::keyOf(const QKeyEvent* event) const
{
    // The arrows and the Enter of the keypad carry the keypad's modifier; that one is no
    // modifier of the user's.
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return std::nullopt;
    std::optional<EditKey> key;
    switch (event->key()) {
    case Qt::Key_Left: key = EditKey::left; break;
    case Qt::Key_Right: key = EditKey::right; break;
    case Qt::Key_Up: key = EditKey::up; break;
    case Qt::Key_Down: key = EditKey::down; break;
    case Qt::Key_Home: key = EditKey::home; break;
    case Qt::Key_End: key = EditKey::end; break;
    case Qt::Key_PageUp: key = EditKey::pageUp; break;
    case Qt::Key_PageDown: key = EditKey::pageDown; break;
    case Qt::Key_Space: key = EditKey::space; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = EditKey::enter; break;
    default: return std::nullopt;
    }
    if (std::find(reported.begin(), reported.end(), *key) == reported.end())
        return std::nullopt;
    return key;
}

// A shortcut of the window on one of the picture's keys would take the key first; accepting
// the override sends it here as a key press.
bool PictureWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && keyOf(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void PictureWidget::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<EditKey> key = keyOf(event)) {
        emit keyPressed(*key, (event->modifiers() & Qt::ShiftModifier) != 0);
        return;
    }
    QFrame::keyPressEvent(event);
}

void PictureWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat())
        emit shiftReleased();
    QFrame::keyReleaseEvent(event);
}

// QWidget repaints the whole widget as the focus comes and goes.
void PictureWidget::focusInEvent(QFocusEvent* event)
{
    focused = true;
    QFrame::focusInEvent(event);
    emit focusChanged(true);
}

void PictureWidget::focusOutEvent(QFocusEvent* event)
{
    focused = false;
    QFrame::focusOutEvent(event);
    emit focusChanged(false);
}

}  // namespace rastrel
