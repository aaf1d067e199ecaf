#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <map>
#include <vector>

#include "glyph/transforms.h"
#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

struct GlyphEditing : ::testing::Test, Window {
    void SetUp() override
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // A point of the grid, in the coordinates of the window the events go to.
    QPoint at(int x, int y) { return grid()->mapTo(&w, grid()->contentsRect().topLeft() + QPoint(x, y)); }
    QWindow* win() { return w.windowHandle(); }
    std::vector<std::uint32_t> stripPixels() const
    {
        const Canvas& shown = e.renderer.strip();
        return {shown.data(), shown.data() + shown.width() * shown.height()};
    }
};

// Centre of cell (x, y) in grid pixels.
QPoint cell(int x, int y) { return {32 * x + 16, 32 * y + 16}; }

// What each Edit and Tools item does to the edited glyph and the clipboard.
using Effect = std::function<void(Glyph& edit, Glyph& clip)>;
const std::map<std::string, Effect>& effects()
{
    static const std::map<std::string, Effect> table = {
        {"cutAction", [](Glyph& g, Glyph& c) { c = g; g = Glyph{}; }},
        {"copyAction", [](Glyph& g, Glyph& c) { c = g; }},
        {"pasteAction", [](Glyph& g, Glyph& c) { g = c; }},
        {"clearGlyphAction", [](Glyph& g, Glyph&) { g = Glyph{}; }},
        {"invertAction", [](Glyph& g, Glyph&) { invert(g); }},
        {"flipLeftRightAction", [](Glyph& g, Glyph&) { flipLeftRight(g); }},
        {"flipTopBottomAction", [](Glyph& g, Glyph&) { flipTopBottom(g); }},
        {"rotateLeftAction", [](Glyph& g, Glyph&) { rotateLeft(g); }},
        {"rotateRightAction", [](Glyph& g, Glyph&) { rotateRight(g); }},
        {"scrollUpAction", [](Glyph& g, Glyph&) { scrollUp(g); }},
        {"scrollDownAction", [](Glyph& g, Glyph&) { scrollDown(g); }},
        {"scrollLeftAction", [](Glyph& g, Glyph&) { scrollLeft(g); }},
        {"scrollRightAction", [](Glyph& g, Glyph&) { scrollRight(g); }},
        {"emboldenAction", [](Glyph& g, Glyph&) { embolden(g); }},
        {"slantAction", [](Glyph& g, Glyph&) { slant(g); }},
        {"outlineAction", [](Glyph& g, Glyph&) { outline(g); }},
        {"centreAction", [](Glyph& g, Glyph&) { centreHorizontally(g); }},
    };
    return table;
}

}  // namespace

TEST_F(GlyphEditing, DragPaintsTheCellsPassedOverInsideTheGridOnly)
{
    const auto before = stripPixels();
    std::vector<QPointF> moves;
    QObject::connect(grid(), &PictureWidget::moved, [&](QPointF pos) { moves.push_back(pos); });
    QTest::mousePress(win(), Qt::LeftButton, {}, at(16, 16));
    moves.clear();  // the hover move to the press position
    QTest::mouseMove(win(), at(48, 16));
    QTest::mouseMove(win(), at(240, 16));
    QTest::mouseMove(win(), at(300, 16));   // over the check boxes to the right of the grid
    QTest::mouseMove(win(), at(300, 80));
    QTest::mouseMove(win(), at(-300, 80));  // outside the window
    QTest::mouseMove(win(), at(240, 80));   // back in
    QTest::mouseMove(win(), at(240, -20));  // above, over the strip
    QTest::mouseRelease(win(), Qt::LeftButton, {}, at(240, -20));
    QTest::mouseMove(win(), at(16, 200));   // no button: nothing more

    // Every cell on the line between two positions is painted as far as it lies on the grid:
    // row 0 up to the edge, (7, 1) on the way back up, and row 2, crossed from outside to outside.
    Glyph want{};
    for (int x = 0; x < 8; ++x)
        want[x][0] = want[x][2] = 1;
    want[7][1] = 1;
    EXPECT_EQ(e.session.editedGlyph(), want);
    EXPECT_EQ(e.session.paintButton(), PaintButton::none);
    // The grab kept the moves coming to the grid, in its own coordinates, wherever the pointer was.
    const std::vector<QPointF> dragged = {{48, 16}, {240, 16}, {300, 16}, {300, 80}, {-300, 80}, {240, 80}, {240, -20}};
    ASSERT_GE(moves.size(), dragged.size());
    EXPECT_EQ(std::vector<QPointF>(moves.begin(), moves.begin() + dragged.size()), dragged);
    EXPECT_EQ(e.document.font.glyph(0, e.session.currentCharacter()), Glyph{});
    EXPECT_TRUE(e.document.modified);  // the glyph on the grid is unsaved work
    EXPECT_EQ(stripPixels(), before);

    // The grid on screen shows the painted cell.
    const QImage shown = grid()->grab().toImage();
    const QPoint inside = grid()->contentsRect().topLeft() + cell(7, 2);
    EXPECT_EQ(shown.pixel(inside), paletteColour(e.session.colours().ink));

    // Storing the glyph is what reaches the strip.
    button("storeButton")->click();
    EXPECT_EQ(e.document.font.glyph(0, e.session.currentCharacter()), want);
    EXPECT_NE(stripPixels(), before);
}

TEST_F(GlyphEditing, RightClickClearsAndSecondButtonTakesOverTheDrag)
{
    setOnGrid(e, 2, 2);
    setOnGrid(e, 3, 2);
    QTest::mouseClick(win(), Qt::RightButton, {}, at(cell(2, 2).x(), cell(2, 2).y()));
    EXPECT_EQ(e.session.editedGlyph()[2][2], 0);
    EXPECT_EQ(e.session.paintButton(), PaintButton::none);

    QTest::mousePress(win(), Qt::LeftButton, {}, at(cell(0, 5).x(), cell(0, 5).y()));
    QTest::mousePress(win(), Qt::RightButton, {}, at(cell(3, 2).x(), cell(3, 2).y()));
    EXPECT_EQ(e.session.paintButton(), PaintButton::clear);
    EXPECT_EQ(e.session.editedGlyph()[3][2], 0);
    QTest::mouseRelease(win(), Qt::RightButton, {}, at(cell(3, 2).x(), cell(3, 2).y()));
    QTest::mouseMove(win(), at(cell(4, 5).x(), cell(4, 5).y()));  // left still held: no painting
    QTest::mouseRelease(win(), Qt::LeftButton, {}, at(cell(4, 5).x(), cell(4, 5).y()));
    // The pointer moved to the second press with the left button down, painting the line up to it.
    Glyph want{};
    want[0][5] = want[1][4] = want[2][3] = 1;
    EXPECT_EQ(e.session.editedGlyph(), want);

    // A press outside the grid does not start a drag that paints on entering it.
    QTest::mousePress(win(), Qt::LeftButton, {}, at(-100, 100));
    QTest::mouseMove(win(), at(cell(1, 3).x(), cell(1, 3).y()));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, at(cell(1, 3).x(), cell(1, 3).y()));
    EXPECT_EQ(e.session.editedGlyph(), want);
}

TEST_F(GlyphEditing, EveryEditAndToolsItemReachesItsOperation)
{
    Glyph clipStart{};
    clipStart[6][6] = 1;
    for (const auto& [name, effect] : effects()) {
        SCOPED_TRACE(name);
        QAction* action = item(name.c_str());
        ASSERT_NE(action, nullptr);
        putOnClipboard(e, clipStart);
        showOnGrid(e, asymmetric());
        Glyph edit = asymmetric(), clip = clipStart;
        effect(edit, clip);
        action->trigger();
        EXPECT_EQ(e.session.editedGlyph(), edit);
        EXPECT_EQ(e.session.clipboard(), std::vector<Glyph>{clip});
    }
    EXPECT_EQ(e.document.font.glyph(0, e.session.currentCharacter()), Glyph{});
    EXPECT_TRUE(e.document.modified);  // the glyph on the grid is unsaved work
}

TEST_F(GlyphEditing, ClipboardShortcutsReachTheirOperations)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* item;
    };
    const Key keys[] = {
        {Qt::Key_Delete, Qt::ShiftModifier, "cutAction"},
        {Qt::Key_Insert, Qt::ControlModifier, "copyAction"},
        {Qt::Key_Insert, Qt::ShiftModifier, "pasteAction"},
        {Qt::Key_Delete, Qt::NoModifier, "clearGlyphAction"},
    };
    Glyph clipStart{};
    clipStart[6][6] = 1;
    for (const Key& k : keys) {
        SCOPED_TRACE(k.item);
        putOnClipboard(e, clipStart);
        showOnGrid(e, asymmetric());
        Glyph edit = asymmetric(), clip = clipStart;
        effects().at(k.item)(edit, clip);
        QTest::keyClick(&w, k.key, k.modifiers);
        EXPECT_EQ(e.session.editedGlyph(), edit);
        EXPECT_EQ(e.session.clipboard(), std::vector<Glyph>{clip});
    }
}
