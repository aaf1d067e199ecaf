#pragma once

#include <QFrame>
#include <QPointF>

#include "render/canvas.h"

namespace rastrel {

// A picture box: shows a canvas inside an optional frame and reports mouse presses,
// moves and releases with the button code (1 left, 2 right, 4 middle) and the position
// in the canvas's pixels. A repaint only shows the canvas; drawing happens elsewhere.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    PictureBox(const Canvas& canvas, QWidget* parent = nullptr);

signals:
    void mousedown(int button, QPointF pos);
    void mousemove(QPointF pos);
    void mouseup(int button, QPointF pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF canvaspos(const QMouseEvent* event) const;
    const Canvas& canvas;
};

// The platform's button code of a Qt button, 0 for buttons the program does not know.
int buttoncode(Qt::MouseButton button);

}  // namespace rastrel
