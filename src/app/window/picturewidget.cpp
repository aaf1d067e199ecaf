#include "window/picturewidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace rastrel {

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

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

void PictureWidget::showCanvasArea(const PixelArea& area)
{
    update(QRect(area.left, area.top, area.width, area.height).translated(contentsRect().topLeft()));
}

// Only the part of the canvas inside the repainted area is drawn.
void PictureWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QRect target = area.intersected(event->rect());
    painter.drawImage(target, picture, target.translated(-area.topLeft()));
    if (!area.contains(event->rect()))
        drawFrame(&painter);
}

QPointF PictureWidget::canvasPosition(const QMouseEvent* event) const
{
    return event->position() - QPointF(contentsRect().topLeft());
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
    if (const int code = buttonCode(event->button()))
        emit pressed(code, canvasPosition(event));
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

}  // namespace rastrel
