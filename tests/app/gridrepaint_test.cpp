#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Collects the regions a widget is asked to repaint.
struct RepaintWatch : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

QImage canvasImage(const Canvas& canvas)
{
    return QImage(reinterpret_cast<const uchar*>(canvas.data()), canvas.width(), canvas.height(), canvas.width() * 4,
                  QImage::Format_RGB32)
        .copy();
}

}  // namespace

// The grid already has the focus, whose arrival repaints it whole.
TEST(GridRepaint, PaintingACellRepaintsThatCellAlone)
{
    Window t;
    t.grid()->setFocus();
    QTest::qWait(50);
    RepaintWatch watch;
    t.grid()->installEventFilter(&watch);
    QTest::mousePress(t.grid(), Qt::LeftButton, {}, QPoint(2 * 32 + 10, 5 * 32 + 10));
    QTest::mouseMove(t.grid(), QPoint(3 * 32 + 10, 5 * 32 + 10));
    QTest::mouseMove(t.grid(), QPoint(3 * 32 + 10, 6 * 32 + 10));
    QTRY_VERIFY(!watch.painted.isEmpty());
    QTest::qWait(20);
    t.grid()->removeEventFilter(&watch);
    QTest::mouseRelease(t.grid(), Qt::LeftButton, {}, QPoint(3 * 32 + 10, 6 * 32 + 10));
    EXPECT_EQ(watch.painted, QRegion(2 * 32, 5 * 32, 64, 32) + QRegion(3 * 32, 6 * 32, 32, 32));
    EXPECT_EQ(t.e.session.editedGlyph()[2][5], 1);
    EXPECT_EQ(t.e.session.editedGlyph()[3][5], 1);
    EXPECT_EQ(t.e.session.editedGlyph()[3][6], 1);
}

TEST(GridRepaint, AFullRepaintShowsTheWholeCanvas)
{
    Window t;
    QTest::mousePress(t.grid(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(t.grid(), QPoint(7 * 32 + 10, 7 * 32 + 10));
    QTest::mouseRelease(t.grid(), Qt::LeftButton, {}, QPoint(7 * 32 + 10, 7 * 32 + 10));
    // The press gave the grid the focus, whose frame lies over the picture's outer two pixels.
    ASSERT_TRUE(t.grid()->hasFocus());
    QImage framed = canvasImage(t.e.renderer.grid());
    {
        QPainter painter(&framed);
        const QColor highlight = t.grid()->palette().color(QPalette::Active, QPalette::Highlight);
        painter.fillRect(0, 0, 256, 2, highlight);
        painter.fillRect(0, 254, 256, 2, highlight);
        painter.fillRect(0, 0, 2, 256, highlight);
        painter.fillRect(254, 0, 2, 256, highlight);
    }
    const QImage shown = t.grid()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, framed);
    const QImage strip = t.strip()->grab(t.strip()->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(strip, canvasImage(t.e.renderer.strip()));
}
