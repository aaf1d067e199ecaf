#pragma once

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QTransform>
#include <optional>
#include <span>
#include <vector>

#include "render/canvas.h"
#include "session/editkey.h"

namespace rastrel {

// Shows a canvas inside an optional frame, each picture pixel as large as fits, and reports
// mouse presses (with the keyboard modifiers held), moves and releases with the button code
// (1 left, 2 right, 4 middle) and the position in the canvas's pixels, and Ctrl with the
// wheel as a zoom. A repaint only shows the canvas; drawing happens elsewhere.
// With the keyboard focus it reports the keys it is given and draws a focus frame, two
// pixels of the palette's highlight colour along its edges, over its frame or the edge of
// the picture; without the focus it looks as if it took none.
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

    // The keys reported with keyPressed, alone or with Shift. They come to the picture
    // before any shortcut of the window; others, and these with another modifier, go on as usual.
    void setKeys(std::span<const EditKey> keys);

signals:
    void pressed(int button, QPointF pos, Qt::KeyboardModifiers modifiers);
    void moved(QPointF pos);
    void released(int button, QPointF pos);
    // Ctrl with the wheel: the notches turned away from the user (larger), negative towards.
    void zoomed(int steps);
    void keyPressed(rastrel::EditKey key, bool shift);
    void shiftReleased();
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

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
    Placement unscaledPlacement() const;
    QTransform screenTransform() const;
    qreal scale() const;
    QPointF canvasPosition(const QMouseEvent* event) const;
    // The key of a key event if it is one of the picture's; none otherwise.
    std::optional<EditKey> keyOf(const QKeyEvent* event) const;
    void drawFocusFrame(QPainter& painter) const;
    const Canvas& canvas;
    // Borrows the canvas's pixels, which stay where they are for the canvas's life: at a
    // scale of 1 nothing is copied or drawn to show them.
    const QImage picture;
    int unit = 1;
    int wheelTurn = 0;  // eighths of a degree not yet a whole notch
    std::vector<EditKey> reported;
    // Follows the focus events, which also come when the window is deactivated or a popup
    // opens: the frame shows while the keys come here.
    bool focused = false;
};

// The platform's button code of a Qt button, 0 for buttons the program does not know.
int buttonCode(Qt::MouseButton button);

}  // namespace rastrel
