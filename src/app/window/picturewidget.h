#pragma once

#include <QFrame>
#include <QImage>
#include <QPointF>

#include "render/canvas.h"

namespace rastrel {

// Shows a canvas inside an optional frame and reports mouse presses,
// moves and releases with the button code (1 left, 2 right, 4 middle) and the position
// in the canvas's pixels. A repaint only shows the canvas; drawing happens elsewhere.
class PictureWidget : public QFrame {
    Q_OBJECT
public:
    PictureWidget(const Canvas& canvas, QWidget* parent = nullptr);

    // Repaints only the area of the canvas, which has changed.
    void showCanvasArea(const PixelArea& area);

signals:
    void pressed(int button, QPointF pos);
    void moved(QPointF pos);
    void released(int button, QPointF pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF canvasPosition(const QMouseEvent* event) const;
    const Canvas& canvas;
    // Borrows the canvas's pixels, which stay where they are for the canvas's life:
    // nothing is copied or drawn to show them.
    const QImage picture;
};

// The platform's button code of a Qt button, 0 for buttons the program does not know.
int buttonCode(Qt::MouseButton button);

}  // namespace rastrel
