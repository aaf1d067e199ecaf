#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

Glyph glyphwith(int x, int y, std::uint8_t value = 1)
{
    Glyph g{};
    g[x][y] = value;
    return g;
}

}  // namespace

// Moving from character 1 (holding A in the store, B being edited) to character 2
// (holding C in the store), for every combination of the two check boxes.
struct MoveCase {
    const char* name;
    bool check2;
    bool check1;
    char oldstored;  // what character 1 holds afterwards
    char editor;     // what the editor shows afterwards
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveBetweenCharacters : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveBetweenCharacters, FollowsTheCheckBoxes)
{
    const MoveCase& c = GetParam();
    const Glyph A = glyphwith(0, 0), B = glyphwith(1, 1, 2), C = glyphwith(2, 2);
    auto glyph = [&](char which) { return which == 'A' ? A : which == 'B' ? B : C; };

    for (auto move : {0, 1, 2}) {  // next button, previous button from 3, pick in the strip
        Fixture f;
        f.view.box1 = c.check1;
        f.view.box2 = c.check2;
        const int from = move == 1 ? 3 : 1;
        const int to = 2;
        f.e.fontdata[0][from] = A;
        f.e.fontdata[0][to] = C;
        f.e.curchar = static_cast<std::uint8_t>(from);
        f.e.editbuf = B;
        if (move == 0)
            f.e.nextchar();
        else if (move == 1)
            f.e.prevchar();
        else
            f.e.pickchar(24 * to + 5, 10);
        SCOPED_TRACE(move);
        EXPECT_EQ(f.e.curchar, to);
        EXPECT_EQ(f.e.fontdata[0][from], glyph(c.oldstored));
        EXPECT_EQ(f.e.editbuf, glyph(c.editor));
        EXPECT_EQ(f.e.fontdata[0][to], C);  // the new character's own glyph waits for the next commit
        EXPECT_TRUE(f.e.changed);
        EXPECT_EQ(f.view.label4[0], "34");
    }
}

INSTANTIATE_TEST_SUITE_P(
    CheckBoxes, MoveBetweenCharacters,
    ::testing::Values(MoveCase{"StoreAndLoad", true, false, 'B', 'C'}, MoveCase{"StoreAndCarry", true, true, 'B', 'B'},
                      MoveCase{"DropAndLoad", false, false, 'A', 'C'},
                      MoveCase{"DropAndKeepOldStored", false, true, 'A', 'A'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditCycle, RefusedMovesAtTheEndsChangeNothing)
{
    for (const int at : {0, 95}) {
        Fixture f;
        f.e.curchar = static_cast<std::uint8_t>(at);
        f.e.editbuf = glyphwith(3, 3);
        const int strips = f.view.stripdraws, grids = f.view.griddraws;
        if (at == 0)
            f.e.prevchar();
        else
            f.e.nextchar();
        EXPECT_EQ(f.e.curchar, at);
        EXPECT_FALSE(f.e.changed);
        EXPECT_EQ(f.e.fontdata[0][at], Glyph{});
        EXPECT_EQ(f.e.editbuf, glyphwith(3, 3));
        EXPECT_EQ(f.view.stripdraws, strips);
        EXPECT_EQ(f.view.griddraws, grids);
    }
}

TEST(EditCycle, PickMapsStripPixelsToCharacters)
{
    struct {
        double x, y;
        int expected;
    } cases[] = {{0, 0, 0}, {767, 71, 95}, {24, 24, 33}, {23.9, 47.9, 32}, {767.9, 0, 31}};
    for (const auto& c : cases) {
        Fixture f;
        f.e.pickchar(c.x, c.y);
        EXPECT_EQ(f.e.curchar, c.expected) << c.x << "," << c.y;
    }
}

TEST(EditCycle, PickOutsideTheStripIsIgnoredBeforeAnyCommit)
{
    for (auto [x, y] : {std::pair{-1.0, 5.0}, {768.0, 5.0}, {5.0, 72.0}, {5.0, -0.5}}) {
        Fixture f;
        f.e.editbuf = glyphwith(4, 4);
        f.e.pickchar(x, y);
        EXPECT_EQ(f.e.curchar, 1);
        EXPECT_FALSE(f.e.changed);
        EXPECT_EQ(f.e.fontdata[0][1], Glyph{});
    }
}

TEST(EditCycle, SaveButtonCommitsAndSetsChangedEvenWithoutAutomaticStoring)
{
    for (const bool autostore : {true, false}) {
        Fixture f;
        f.view.box2 = autostore;
        f.e.editbuf = glyphwith(5, 6);
        f.e.savechar();
        EXPECT_EQ(f.e.fontdata[0][1], glyphwith(5, 6));
        EXPECT_EQ(f.e.editbuf, glyphwith(5, 6));
        EXPECT_TRUE(f.e.changed);
    }
}

TEST(EditCycle, StorecharWithoutAutomaticStoringDropsTheEditButSetsChanged)
{
    Fixture f;
    f.view.box2 = false;
    f.e.editbuf = glyphwith(5, 6);
    f.e.storechar();
    EXPECT_EQ(f.e.fontdata[0][1], Glyph{});
    EXPECT_EQ(f.e.editbuf, Glyph{});
    EXPECT_TRUE(f.e.changed);
}

TEST(EditCycle, RevertAfterCarryingShowsTheNewCharactersStoredGlyph)
{
    Fixture f;
    f.view.box1 = true;
    f.e.fontdata[0][2] = glyphwith(7, 7);
    f.e.editbuf = glyphwith(1, 2);
    f.e.nextchar();
    ASSERT_EQ(f.e.editbuf, glyphwith(1, 2));
    f.e.changed = false;
    const int strips = f.view.stripdraws;
    f.e.revertchar();
    EXPECT_EQ(f.e.editbuf, glyphwith(7, 7));
    EXPECT_FALSE(f.e.changed);
    EXPECT_EQ(f.view.stripdraws, strips);
}

TEST(EditCycle, PaletteChangeDropsAnUncommittedEditAndLeavesChanged)
{
    Fixture f;
    f.e.editbuf = glyphwith(0, 7);
    f.e.choosepalette(3);
    EXPECT_EQ(f.e.ink, 9);
    EXPECT_EQ(f.e.paper, 0);
    EXPECT_EQ(f.e.editbuf, Glyph{});
    EXPECT_FALSE(f.e.changed);
}
