#include "window/picturewidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace rastrel {

PictureWidget::PictureWidget(const Canvas& canvas, QWidget* parent) : QFrame(parent), canvas(canvas)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void PictureWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The image borrows the canvas's pixels; nothing is copied or drawn here.
    const QImage image(reinterpret_cast<const uchar*>(canvas.data()), canvas.width(), canvas.height(),
                       canvas.width() * 4, QImage::Format_RGB32);
    const QRect area = contentsRect();
    painter.setClipRect(area.intersected(event->rect()));
    painter.drawImage(area.topLeft(), image);
    painter.setClipping(false);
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
