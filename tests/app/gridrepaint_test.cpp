#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include "window.h"
#include "waiting.h"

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
    ASSERT_TRUE(becomes([&] { return watch.painted.isEmpty(); }, false));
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

// A click repaints only what it changed: the strip's two cells, the grid, the boxes and the
// status bar's fields. What the window then shows, as painted part by part into its backing
// store, is what a repaint of the whole window draws, after every kind of click on the strip
// (the next character, the one below, the corners, Ctrl and Shift, many characters selected)
// and on the grid, and after a change of colours.
TEST(GridRepaint, AfterClicksTheWindowShowsWhatAWholeRepaintDraws)
{
    Window t;
    GlyphSet set{};
    for (int c = 0; c < charactersPerSet; ++c)
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                set[c][x][y] = static_cast<std::uint8_t>((c * 3 + x * 5 + y) / 2 % 2);
    t.e.commands.replaceDocument({set});
    const auto shownOnScreen = [&t] {
        QApplication::processEvents();
        return t.w.screen()->grabWindow(t.w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto wholeRepaint = [&t] { return t.w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto cellOf = [](int character) { return QPoint(character % 32 * 24 + 12, character / 32 * 24 + 12); };
    const struct {
        int character;
        Qt::KeyboardModifiers keys;
    } stripClicks[] = {{10, {}}, {11, {}}, {43, {}}, {95, {}}, {0, {}}, {31, {}}, {64, {}},
                       {65, Qt::ControlModifier}, {80, Qt::ShiftModifier}, {20, {}}, {21, Qt::ShiftModifier}};
    for (const auto& c : stripClicks) {
        SCOPED_TRACE(c.character);
        QTest::mouseClick(t.strip(), Qt::LeftButton, c.keys, cellOf(c.character) + QPoint(2, 2));
        ASSERT_EQ(shownOnScreen(), wholeRepaint());
    }
    for (const QPoint cell : {QPoint(0, 0), QPoint(7, 7), QPoint(3, 4)}) {
        QTest::mouseClick(t.grid(), Qt::LeftButton, {}, cell * 32 + QPoint(10, 10));
        ASSERT_EQ(shownOnScreen(), wholeRepaint());
    }
    t.item("cyanOnBlueAction")->trigger();
    QTest::mouseClick(t.strip(), Qt::LeftButton, {}, cellOf(50) + QPoint(2, 2));
    EXPECT_EQ(shownOnScreen(), wholeRepaint());
}
