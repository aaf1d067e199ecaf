#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The keys go to the window as the desktop sends them, to whatever has the focus, through
// the window's shortcuts first.
struct Keys : ::testing::Test, Window {
    void SetUp() override
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QWindow* win() { return w.windowHandle(); }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(win(), key, modifiers);
    }
    // Shift held down through the presses, then released.
    void paint(Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyPress(win(), key, Qt::ShiftModifier);
    }
    void releaseShift() { QTest::keyRelease(win(), Qt::Key_Shift); }
    // Tab until the widget has the focus, wherever it stands in the order.
    void tabTo(QWidget* widget)
    {
        for (int i = 0; i < 40 && QApplication::focusWidget() != widget; ++i)
            type(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
    QImage shown(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    std::uint32_t marker() { return paletteColour(markerColour(e.session.colours())); }
    QRgb highlight(QWidget* widget) { return widget->palette().color(QPalette::Active, QPalette::Highlight).rgb(); }
};

}  // namespace

TEST_F(Keys, AGlyphIsDrawnAndStoredWithKeysOnly)
{
    tabTo(grid());
    // A "T": the bar along the top row, then the stem down the middle.
    paint(Qt::Key_Right, 6);
    releaseShift();
    type(Qt::Key_Left, {}, 3);
    type(Qt::Key_Down);
    paint(Qt::Key_Down, 4);
    releaseShift();
    type(Qt::Key_Right, {}, 3);
    type(Qt::Key_Space);  // a dot beside the stem's foot
    type(Qt::Key_Space);  // and away again
    type(Qt::Key_Return);

    Glyph t{};
    for (int x = 0; x <= 6; ++x)
        t[x][0] = 1;
    for (int y = 1; y <= 5; ++y)
        t[3][y] = 1;
    EXPECT_EQ(e.session.editedGlyph(), t);
    EXPECT_EQ(e.document.font.glyph(0, 1), t);
    EXPECT_EQ(e.session.gridCursor(), (CellPosition{6, 5}));
    // Two strokes, two toggles and the store: the keys went to the grid alone, Enter pressed
    // no button and Space no check box.
    EXPECT_EQ(e.session.history().stepCount(), 5u);
    EXPECT_TRUE(checkBox("autoStoreBox")->isChecked());
    EXPECT_FALSE(checkBox("keepGlyphBox")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), grid());

    // The keypad's Enter stores as well.
    type(Qt::Key_Space);
    QTest::keyClick(win(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(e.document.font.glyph(0, 1)[6][5], 1);
}

TEST_F(Keys, ASetIsSteppedAndACharacterChosenWithKeysOnly)
{
    std::vector<GlyphSet> sets(3);
    sets[1][35][0][0] = 1;
    e.commands.replaceDocument(sets);
    tabTo(strip());
    type(Qt::Key_PageDown, {}, 2);
    EXPECT_EQ(label("setNumberLabel")->text(), QStringLiteral("2"));
    type(Qt::Key_PageUp);
    type(Qt::Key_Right, {}, 2);
    type(Qt::Key_Down);
    EXPECT_EQ(label("setNumberLabel")->text(), QStringLiteral("1"));
    EXPECT_EQ(label("characterCodeLabel")->text(), QStringLiteral("67"));
    EXPECT_EQ(label("characterLabel")->text(), QStringLiteral("C"));
    EXPECT_EQ(e.session.editedGlyph(), e.document.font.glyph(1, 35));

    type(Qt::Key_Right, Qt::ShiftModifier, 2);
    type(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(e.session.currentCharacter(), 35);
    std::vector<int> fiveOn;  // from the end moved up a row to the current character
    for (int c = 5; c <= 35; ++c)
        fiveOn.push_back(c);
    EXPECT_EQ(e.session.selection().inOrder(), fiveOn);
    type(Qt::Key_Escape);  // the window's shortcut still
    EXPECT_EQ(e.session.selection().inOrder(), std::vector<int>{35});
    type(Qt::Key_End);
    EXPECT_EQ(label("characterCodeLabel")->text(), QStringLiteral("127"));
    type(Qt::Key_Home);
    EXPECT_EQ(label("characterCodeLabel")->text(), QStringLiteral("32"));
    EXPECT_EQ(QApplication::focusWidget(), strip());
}

// Without the focus the grid and the strip show their canvases as they always have; the
// focus adds its frame and, on the grid, the cell cursor, and takes both away when it leaves.
TEST_F(Keys, TheFocusFrameAndTheCursorShowWithTheFocusOnly)
{
    const QImage gridBefore = shown(grid()), stripBefore = shown(strip());
    const QImage windowBefore = w.grab().toImage();
    QWidget* const startFocus = QApplication::focusWidget();
    ASSERT_NE(startFocus, nullptr);
    ASSERT_NE(QApplication::focusWidget(), grid());
    ASSERT_NE(QApplication::focusWidget(), strip());
    EXPECT_FALSE(e.session.showsGridCursor());

    tabTo(grid());
    const QImage focused = shown(grid());
    EXPECT_EQ(focused.pixel(0, 0), highlight(grid()));
    EXPECT_EQ(focused.pixel(255, 255), highlight(grid()));
    EXPECT_EQ(focused.pixel(3, 3), marker());
    type(Qt::Key_Right);
    type(Qt::Key_Down);
    const QImage moved = shown(grid());
    EXPECT_NE(moved.pixel(3, 3), marker());
    EXPECT_EQ(moved.pixel(32 + 3, 32 + 3), marker());
    EXPECT_EQ(moved.pixel(32 + 16, 32 + 16), paletteColour(e.session.colours().paper));

    tabTo(strip());
    EXPECT_EQ(shown(grid()), gridBefore);
    EXPECT_EQ(shown(strip()).pixel(0, 0), highlight(strip()));
    EXPECT_EQ(shown(strip()).pixel(strip()->width() - 1, 40), highlight(strip()));
    type(Qt::Key_Tab);
    EXPECT_EQ(shown(strip()), stripBefore);
    // The window looks as before any of it once the focus is back where it started, but for
    // that control, which the style now frames as focused from the keyboard.
    tabTo(startFocus);
    const QRect keyboardFramed(startFocus->mapTo(&w, QPoint(0, 0)), startFocus->size());
    QImage after = w.grab().toImage(), before = windowBefore;
    for (QImage* image : {&after, &before})
        for (int y = keyboardFramed.top(); y <= keyboardFramed.bottom(); ++y)
            for (int x = keyboardFramed.left(); x <= keyboardFramed.right(); ++x)
                image->setPixel(x, y, 0);
    EXPECT_EQ(after, before);
}

// A shortcut of the window on a key of the grid or the strip does not take it from them; the
// same key with Ctrl is theirs no more and reaches the shortcut.
TEST_F(Keys, TheWindowsShortcutsLeaveThePicturesTheirKeys)
{
    int triggered = 0;
    auto* taker = new QAction(&w);
    taker->setShortcuts({QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown),
                         QKeySequence(Qt::CTRL | Qt::Key_Right)});
    taker->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(taker, &QAction::triggered, [&triggered] { ++triggered; });
    w.addAction(taker);

    tabTo(grid());
    type(Qt::Key_Right);
    EXPECT_EQ(e.session.gridCursor(), (CellPosition{1, 0}));
    EXPECT_EQ(triggered, 0);
    type(Qt::Key_PageDown);  // no key of the grid's
    EXPECT_EQ(triggered, 1);
    tabTo(strip());
    type(Qt::Key_Right);
    EXPECT_EQ(e.session.currentCharacter(), 2);
    type(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(e.session.currentCharacter(), 2);
}
