#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fakes.h"
#include "glyph/transforms.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Op = void (Editor::*)();

struct Move {
    const char* name;
    Op op;
    int x;
    int y;  // where the only set cell (1, 0) ends up
};

const Move moves[] = {
    {"vertmir", &Editor::vertmir, 6, 0},   {"hormir", &Editor::hormir, 1, 7},
    {"leftrotate", &Editor::leftrotate, 0, 6}, {"rightrotate", &Editor::rightrotate, 7, 1},
    {"sup", &Editor::sup, 1, 7},           {"sdown", &Editor::sdown, 1, 1},
    {"sleft", &Editor::sleft, 0, 0},       {"sright", &Editor::sright, 2, 0},
};

// A fixture with a stored glyph that differs from the one being edited, so a transform
// that touches the store, the strip or the rest of the state shows.
struct Edited : Fixture {
    Glyph stored{};
    Glyph clip{};
    Edited()
    {
        stored[4][4] = 1;
        e.fontdata[0][e.curchar] = stored;
        clip[3][3] = 1;
        e.clipbuf = clip;
        e.mbutton = 1;
        view = FakeView{};
    }
    void expectonlyeditbufchanged()
    {
        EXPECT_EQ(e.fontdata[0][1], stored);
        EXPECT_EQ(e.clipbuf, clip);
        EXPECT_FALSE(e.changed);
        EXPECT_EQ(e.curset, 0);
        EXPECT_EQ(e.curchar, 1);
        EXPECT_EQ(e.mbutton, 1);
        EXPECT_EQ(view.stripdraws, 0);
        EXPECT_EQ(view.griddraws, 1);
    }
};

}  // namespace

TEST(Transforms, WorkedExampleMovesTheOneSetCell)
{
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        Edited f;
        f.e.editbuf = Glyph{};
        f.e.editbuf[1][0] = 1;
        (f.e.*m.op)();
        Glyph want{};
        want[m.x][m.y] = 1;
        EXPECT_EQ(f.e.editbuf, want);
        f.expectonlyeditbufchanged();
        // The grid shows the new glyph: ink where the cell is set.
        EXPECT_EQ(f.e.grid.pixel(32 * m.x + 16, 32 * m.y + 16), palettecolour(f.e.ink));
    }
}

TEST(Transforms, InvertSetsEveryCellButTheOneThatWasSet)
{
    Edited f;
    f.e.editbuf = Glyph{};
    f.e.editbuf[1][0] = 1;
    f.e.invert();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(f.e.editbuf[x][y], (x == 1 && y == 0) ? 0 : 1) << x << "," << y;
    f.expectonlyeditbufchanged();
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

TEST(Transforms, RotationsLeaveTheGlyphBeforeTheTurnInRotbuf)
{
    Glyph g = asymmetric(), rot{};
    leftrotate(g, rot);
    EXPECT_EQ(rot, asymmetric());
    const Glyph turned = g;
    rightrotate(g, rot);
    EXPECT_EQ(rot, turned);
}

TEST(Transforms, IdentitiesCarryStrayValuesUnchanged)
{
    Glyph rot{};
    const std::vector<std::pair<const char*, std::function<void(Glyph&)>>> identities = {
        {"vertmir twice", [](Glyph& g) { vertmir(g); vertmir(g); }},
        {"hormir twice", [](Glyph& g) { hormir(g); hormir(g); }},
        {"left then right", [&](Glyph& g) { leftrotate(g, rot); rightrotate(g, rot); }},
        {"four lefts", [&](Glyph& g) { for (int i = 0; i < 4; ++i) leftrotate(g, rot); }},
        {"four rights", [&](Glyph& g) { for (int i = 0; i < 4; ++i) rightrotate(g, rot); }},
        {"up then down", [](Glyph& g) { sup(g); sdown(g); }},
        {"left then right scroll", [](Glyph& g) { sleft(g); sright(g); }},
        {"eight ups", [](Glyph& g) { for (int i = 0; i < 8; ++i) sup(g); }},
        {"eight downs", [](Glyph& g) { for (int i = 0; i < 8; ++i) sdown(g); }},
        {"eight lefts", [](Glyph& g) { for (int i = 0; i < 8; ++i) sleft(g); }},
        {"eight rights", [](Glyph& g) { for (int i = 0; i < 8; ++i) sright(g); }},
    };
    for (const auto& [name, apply] : identities) {
        SCOPED_TRACE(name);
        Glyph g = asymmetric();
        apply(g);
        EXPECT_EQ(g, asymmetric());
    }
    // A single move is no identity on this glyph, and the 2 goes where its cell goes.
    Glyph g = asymmetric();
    rightrotate(g, rot);
    EXPECT_NE(g, asymmetric());
    EXPECT_EQ(g[5][5], 2);  // new(x, y) = old(y, 7 - x): old (5, 2) lands at (5, 5)
}

TEST(Transforms, EmptyGlyphStaysEmptyUnderEveryMove)
{
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        Fixture f;
        (f.e.*m.op)();
        EXPECT_EQ(f.e.editbuf, Glyph{});
    }
}
