#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fakes.h"
#include "glyph/transforms.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Op = void (EditSession::*)();

Glyph glyphAt(int x, int y)
{
    Glyph g{};
    g[x][y] = 1;
    return g;
}

struct Move {
    const char* name;
    Op op;
    int x;
    int y;  // where the only set cell (1, 0) ends up
};

const Move moves[] = {
    {"flipLeftRight", &EditSession::flipLeftRight, 6, 0},   {"flipTopBottom", &EditSession::flipTopBottom, 1, 7},
    {"rotateLeft", &EditSession::rotateLeft, 0, 6}, {"rotateRight", &EditSession::rotateRight, 7, 1},
    {"scrollUp", &EditSession::scrollUp, 1, 7},           {"scrollDown", &EditSession::scrollDown, 1, 1},
    {"scrollLeft", &EditSession::scrollLeft, 0, 0},       {"scrollRight", &EditSession::scrollRight, 2, 0},
};

// A fixture with a stored glyph that differs from the one being edited, so a transform
// that touches the store, the strip or the rest of the state shows.
struct Edited : Fixture {
    Glyph stored{};
    Glyph clip{};
    Edited()
    {
        stored[4][4] = 1;
        e.document.font.glyph(0, e.session.currentCharacter()) = stored;
        e.session.markSaved();
        clip[3][3] = 1;
        putOnClipboard(e, clip);
        e.session.pressOnGrid(1, -100, -100);  // a stroke under way, off the grid
        view = FakeView{};
    }
    // The glyph on the grid before the tool, the view counting from there.
    void edit(const Glyph& glyph)
    {
        showOnGrid(e, glyph);
        view = FakeView{};
    }
    void expectOnlyEditedGlyphChanged()
    {
        EXPECT_EQ(e.document.font.glyph(0, 1), stored);
        EXPECT_EQ(e.session.clipboard(), std::vector<Glyph>{clip});
        EXPECT_FALSE(e.document.fontDiffersFromSaved());
        EXPECT_EQ(e.session.currentSet(), 0);
        EXPECT_EQ(e.session.currentCharacter(), 1);
        EXPECT_EQ(e.session.paintButton(), PaintButton::set);
        EXPECT_EQ(view.stripShows, 0);
        EXPECT_EQ(view.gridShows, 1);
    }
};

}  // namespace

TEST(Transforms, WorkedExampleMovesTheOneSetCell)
{
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        Edited f;
        f.edit(glyphAt(1, 0));
        (f.e.session.*m.op)();
        Glyph want{};
        want[m.x][m.y] = 1;
        EXPECT_EQ(f.e.session.editedGlyph(), want);
        f.expectOnlyEditedGlyphChanged();
        // The grid shows the new glyph: ink where the cell is set.
        EXPECT_EQ(f.e.renderer.grid().pixel(32 * m.x + 16, 32 * m.y + 16), paletteColour(f.e.session.colours().ink));
    }
}

TEST(Transforms, InvertSetsEveryCellButTheOneThatWasSet)
{
    Edited f;
    f.edit(glyphAt(1, 0));
    f.e.session.invert();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(f.e.session.editedGlyph()[x][y], (x == 1 && y == 0) ? 0 : 1) << x << "," << y;
    f.expectOnlyEditedGlyphChanged();
}

TEST(Transforms, InvertOfAStrayValueGivesZeroThenOne)
{
    Glyph g = asymmetric();
    invert(g);
    EXPECT_EQ(g[5][2], 0);
    EXPECT_EQ(g[1][0], 0);
    EXPECT_EQ(g[0][0], 1);
    invert(g);
    Glyph want = asymmetric();
    want[5][2] = 1;
    EXPECT_EQ(g, want);
}

TEST(Transforms, RotationsMoveEveryCellAQuarterTurn)
{
    const Glyph before = asymmetric();
    Glyph left = before, right = before;
    rotateLeft(left);
    rotateRight(right);
    for (int x = 0; x < glyphSize; ++x)
        for (int y = 0; y < glyphSize; ++y) {
            EXPECT_EQ(left[x][y], before[7 - y][x]) << x << "," << y;
            EXPECT_EQ(right[x][y], before[y][7 - x]) << x << "," << y;
        }
}

TEST(Transforms, IdentitiesCarryStrayValuesUnchanged)
{
    const std::vector<std::pair<const char*, std::function<void(Glyph&)>>> identities = {
        {"flipLeftRight twice", [](Glyph& g) { flipLeftRight(g); flipLeftRight(g); }},
        {"flipTopBottom twice", [](Glyph& g) { flipTopBottom(g); flipTopBottom(g); }},
        {"left then right", [](Glyph& g) { rotateLeft(g); rotateRight(g); }},
        {"four lefts", [](Glyph& g) { for (int i = 0; i < 4; ++i) rotateLeft(g); }},
        {"four rights", [](Glyph& g) { for (int i = 0; i < 4; ++i) rotateRight(g); }},
        {"up then down", [](Glyph& g) { scrollUp(g); scrollDown(g); }},
        {"left then right scroll", [](Glyph& g) { scrollLeft(g); scrollRight(g); }},
        {"eight ups", [](Glyph& g) { for (int i = 0; i < 8; ++i) scrollUp(g); }},
        {"eight downs", [](Glyph& g) { for (int i = 0; i < 8; ++i) scrollDown(g); }},
        {"eight lefts", [](Glyph& g) { for (int i = 0; i < 8; ++i) scrollLeft(g); }},
        {"eight rights", [](Glyph& g) { for (int i = 0; i < 8; ++i) scrollRight(g); }},
    };
    for (const auto& [name, apply] : identities) {
        SCOPED_TRACE(name);
        Glyph g = asymmetric();
        apply(g);
        EXPECT_EQ(g, asymmetric());
    }
    // A single move is no identity on this glyph, and the 2 goes where its cell goes.
    Glyph g = asymmetric();
    rotateRight(g);
    EXPECT_NE(g, asymmetric());
    EXPECT_EQ(g[5][5], 2);  // new(x, y) = old(y, 7 - x): old (5, 2) lands at (5, 5)
}

TEST(Transforms, EmptyGlyphStaysEmptyUnderEveryMove)
{
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        Fixture f;
        (f.e.session.*m.op)();
        EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    }
}
