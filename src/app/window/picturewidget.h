#pragma once

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QTransform>

#include "render/canvas.h"

namespace rastrel {

// Shows a canvas inside an optional frame, each picture pixel as large as fits, and reports
// mouse presses (with the keyboard modifiers held), moves and releases with the button code
// (1 left, 2 right, 4 middle) and the position in the canvas's pixels, and Ctrl with the
// wheel as a zoom. A repaint only shows the canvas; drawing happens elsewhere.
class PictureWidget : public QFrame {
    Q_OBJECT
public:
    PictureWidget(const Canvas& canvas, QWidget* parent = nullptr);

    // The canvas pixels of one pixel of the picture (3 in the strip, where a glyph pixel is
    // 3 x 3, 32 in the grid): every picture pixel is drawn the same whole number of device
    // pixels wide and high, the most that fit the drawing area. 1 unless set.
    void setPicturePixel(int canvasPixels);

    // Repaints where the given canvas pixels are shown, the rest of the picture being unchanged.
    void showCanvasPart(const QRect& canvasPixels);

signals:
    void pressed(int button, QPointF pos, Qt::KeyboardModifiers modifiers);
    void moved(QPointF pos);
    void released(int button, QPointF pos);
    // Ctrl with the wheel: the notches turned away from the user (larger), negative towards.
    void zoomed(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Where the canvas is drawn: each picture pixel a square of perUnit device pixels, the
    // picture deviceSize large, its top left corner at origin (in the widget's coordinates,
    // on a whole device pixel).
    struct Placement {
        int perUnit = 1;
        QSize deviceSize;
        QPointF origin;
        bool fills = true;  // the picture covers the whole drawing area
    };
    Placement placement(const QTransform& toDevice) const;
    QTransform screenTransform() const;
    qreal scale() const;
    QPointF canvasPosition(const QMouseEvent* event) const;
    const Canvas& canvas;
    // Borrows the canvas's pixels, which stay where they are for the canvas's life: at a
    // scale of 1 nothing is copied or drawn to show them.
    const QImage picture;
    int unit = 1;
    int wheelTurn = 0;  // eighths of a degree not yet a whole notch
};

// The platform's button code of a Qt button, 0 for buttons the program does not know.
int buttonCode(Qt::MouseButton button);

}  // namespace rastrel
