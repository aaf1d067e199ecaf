/*
 * Drives the editing session through moves, picks, stores, reverts and undo, and checks the glyph
 * on the grid against the glyph held in the font. The two are separate: an edit reaches the font
 * through storeGlyph or through a move made while autoStore is on. The document counts as modified
 * while the font differs from its saved state, and also while the grid holds an unstored glyph.
 * Loops build a new Fixture for every case, so check boxes, counters and font start afresh.
 */
#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

Glyph glyphWith(int x, int y, std::uint8_t value = 1)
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
    bool autoStore;
    bool keepGlyph;
    char oldStored;  // what character 1 holds afterwards
    char editor;     // what the editor shows afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MoveCase; without it a failure would print the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveBetweenCharacters : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveBetweenCharacters, FollowsTheCheckBoxes)
{
    const MoveCase& c = GetParam();
    const Glyph A = glyphWith(0, 0), B = glyphWith(1, 1, 2), C = glyphWith(2, 2);
    auto glyph = [&](char which) { return which == 'A' ? A : which == 'B' ? B : C; };

    for (auto move : {0, 1, 2}) {  // next button, previous button from 3, pick in the strip
        Fixture f;
        f.view.keepGlyph = c.keepGlyph;
        f.view.autoStore = c.autoStore;
        const int from = move == 1 ? 3 : 1;
        const int to = 2;
        f.e.document.font.glyph(0, from) = A;
        f.e.document.font.glyph(0, to) = C;
        f.e.session.goTo({0, from}, B);
        if (move == 0)
            f.e.session.nextCharacter();
        else if (move == 1)
            f.e.session.previousCharacter();
        else
            f.e.session.pickCharacterAt(24 * to + 5, 10);
        SCOPED_TRACE(move);
        EXPECT_EQ(f.e.session.currentCharacter(), to);
        EXPECT_EQ(f.e.document.font.glyph(0, from), glyph(c.oldStored));
        EXPECT_EQ(f.e.session.editedGlyph(), glyph(c.editor));
        EXPECT_EQ(f.e.document.font.glyph(0, to), C);  // the new character's own glyph waits for the next store
        // Holds even where the edit is dropped, because A and C were put straight into the font
        // and differ from the blank one it started with.
        EXPECT_TRUE(f.e.document.modified);
        // The code shown counts from 32, so character 2 gives 34.
        EXPECT_EQ(f.view.code, "34");
    }
}

// With autoStore off, keepGlyph carries A and not B: the dropped edit does not travel, the old
// character's stored glyph does.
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
        f.e.session.goTo({0, at}, glyphWith(3, 3));
        // Taken after goTo, so that only drawing done by the refused move could change the counts.
        const int strips = f.view.stripShows, grids = f.view.gridShows;
        if (at == 0)
            f.e.session.previousCharacter();
        else
            f.e.session.nextCharacter();
        EXPECT_EQ(f.e.session.currentCharacter(), at);
        // Asks about the font alone, since modified also counts an unstored glyph on the grid.
        EXPECT_FALSE(f.e.document.fontDiffersFromSaved());
        EXPECT_EQ(f.e.document.font.glyph(0, at), Glyph{});
        EXPECT_EQ(f.e.session.editedGlyph(), glyphWith(3, 3));
        EXPECT_EQ(f.view.stripShows, strips);
        EXPECT_EQ(f.view.gridShows, grids);
    }
}

// Column is x / 24 and row is y / 24, both rounded down, with 32 characters to a row: (767, 71)
// gives column 31, row 2, so 2 * 32 + 31 = 95.
TEST(EditCycle, PickMapsStripPixelsToCharacters)
{
    struct {
        double x, y;
        int expected;
    } cases[] = {{0, 0, 0}, {767, 71, 95}, {24, 24, 33}, {23.9, 47.9, 32}, {767.9, 0, 31}};
    for (const auto& c : cases) {
        Fixture f;
        f.e.session.pickCharacterAt(c.x, c.y);
        EXPECT_EQ(f.e.session.currentCharacter(), c.expected) << c.x << "," << c.y;
    }
}

TEST(EditCycle, PickOutsideTheStripIsIgnoredBeforeAnyStore)
{
    // The strip is 768 by 72 pixels, its right and bottom edges already outside. -0.5 has to be
    // refused as a pixel: cutting off its fraction would give row 0.
    for (auto [x, y] : {std::pair{-1.0, 5.0}, {768.0, 5.0}, {5.0, 72.0}, {5.0, -0.5}}) {
        Fixture f;
        showOnGrid(f.e, glyphWith(4, 4));
        f.e.session.pickCharacterAt(x, y);
        EXPECT_EQ(f.e.session.currentCharacter(), 1);
        EXPECT_FALSE(f.e.document.fontDiffersFromSaved());
        EXPECT_EQ(f.e.document.font.glyph(0, 1), Glyph{});
    }
}

TEST(EditCycle, StoreGlyphStoresAndMarksTheFontModifiedEvenWithoutAutomaticStoring)
{
    for (const bool autoStore : {true, false}) {
        Fixture f;
        f.view.autoStore = autoStore;
        showOnGrid(f.e, glyphWith(5, 6));
        f.e.session.storeGlyph();
        EXPECT_EQ(f.e.document.font.glyph(0, 1), glyphWith(5, 6));
        EXPECT_EQ(f.e.session.editedGlyph(), glyphWith(5, 6));
        EXPECT_TRUE(f.e.document.modified);
    }
}

TEST(EditCycle, AMoveWithoutAutomaticStoringDropsTheEditAndLeavesTheFontClean)
{
    Fixture f;
    f.view.autoStore = false;
    showOnGrid(f.e, glyphWith(5, 6));
    f.e.session.nextCharacter();
    // Coming back loads character 1 from the font again, so a blank grid proves the edit was
    // dropped and not merely hidden.
    f.e.session.previousCharacter();
    EXPECT_EQ(f.e.document.font.glyph(0, 1), Glyph{});
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    EXPECT_FALSE(f.e.document.modified);
}

TEST(EditCycle, RevertAfterCarryingShowsTheNewCharactersStoredGlyph)
{
    Fixture f;
    f.view.keepGlyph = true;
    f.e.document.font.glyph(0, 2) = glyphWith(7, 7);
    showOnGrid(f.e, glyphWith(1, 2));
    f.e.session.nextCharacter();
    ASSERT_EQ(f.e.session.editedGlyph(), glyphWith(1, 2));
    f.e.session.markSaved();
    const int strips = f.view.stripShows;
    f.e.session.revertGlyph();
    EXPECT_EQ(f.e.session.editedGlyph(), glyphWith(7, 7));
    EXPECT_FALSE(f.e.document.modified);
    // A revert changes the grid and not the font, so the strip needs no redrawing.
    EXPECT_EQ(f.view.stripShows, strips);
}

TEST(EditCycle, PaletteChangeKeepsAnUnstoredEdit)
{
    Fixture f;
    // Grid cells are 32 pixels, so y = 7 * 32 = 224 is row 7 and x = 0 is column 0, hence
    // glyphWith(0, 7) below.
    f.e.session.pressOnGrid(1, 0, 7 * 32);
    f.e.session.releaseOnGrid();
    const int strips = f.view.stripShows, grids = f.view.gridShows;
    f.e.session.choosePalette(PaletteChoice::blueOnBlack);
    EXPECT_EQ(f.e.session.colours().ink, 9);
    EXPECT_EQ(f.e.session.colours().paper, 0);
    EXPECT_EQ(f.e.session.editedGlyph(), glyphWith(0, 7));
    EXPECT_EQ(f.e.document.font.glyph(0, 1), Glyph{});
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_GT(f.view.stripShows, strips);
    EXPECT_GT(f.view.gridShows, grids);
    f.e.session.undo();  // the stroke, not the colours
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    EXPECT_EQ(f.e.session.colours().ink, 9);
}

// The font taken for saved leaves the glyph on the grid what it was: unstored, it is still
// unsaved work until it is reverted or stored.
TEST(EditCycle, AnUnstoredGlyphStaysUnsavedWorkWhenTheFontIsTakenForSaved)
{
    Fixture f;
    setOnGrid(f.e, 2, 2);
    f.e.session.markSaved();
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_TRUE(f.view.shownModified);
    f.e.session.revertGlyph();
    EXPECT_FALSE(f.e.document.modified);
    setOnGrid(f.e, 2, 2);
    // The other way out: once stored, the glyph is part of the font that markSaved takes for
    // saved. In the opposite order, as above, it would stay unsaved work.
    f.e.session.storeGlyph();
    f.e.session.markSaved();
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_FALSE(f.view.shownModified);
}
