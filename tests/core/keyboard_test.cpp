#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Keys written as the user types them, separated by spaces: L R U D Home End PgUp PgDn
// Space Enter, "+" before a key for Shift held with it, "^" for Shift released, "*n" after
// a key for n presses of it.
struct Typed {
    EditKey key = EditKey::left;
    bool shift = false;
    bool shiftReleased = false;
};

std::vector<Typed> keys(const std::string& text)
{
    static const std::map<std::string, EditKey> names = {
        {"L", EditKey::left},     {"R", EditKey::right},      {"U", EditKey::up},        {"D", EditKey::down},
        {"Home", EditKey::home},  {"End", EditKey::end},      {"PgUp", EditKey::pageUp}, {"PgDn", EditKey::pageDown},
        {"Space", EditKey::space}, {"Enter", EditKey::enter},
    };
    std::vector<Typed> typed;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "^") {
            typed.push_back({EditKey::left, false, true});
            continue;
        }
        Typed one;
        if (word[0] == '+') {
            one.shift = true;
            word.erase(0, 1);
        }
        int times = 1;
        if (const auto star = word.find('*'); star != std::string::npos) {
            times = std::stoi(word.substr(star + 1));
            word.erase(star);
        }
        one.key = names.at(word);
        typed.insert(typed.end(), static_cast<std::size_t>(times), one);
    }
    return typed;
}

void typeOnGrid(Editor& e, const std::string& text)
{
    for (const Typed& k : keys(text)) {
        if (k.shiftReleased)
            e.session.endKeyStroke();
        else
            e.session.pressKeyOnGrid(k.key, k.shift);
    }
}

void typeOnStrip(Editor& e, const std::string& text)
{
    for (const Typed& k : keys(text))
        e.session.pressKeyOnStrip(k.key, k.shift);
}

// Eight rows from the top, "#" for ink.
Glyph drawn(const std::vector<std::string>& rows)
{
    Glyph g{};
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < glyphSize; ++x)
            g[x][y] = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? 1 : 0;
    return g;
}

std::vector<std::string> rowsOf(const Glyph& g)
{
    std::vector<std::string> rows(glyphSize, std::string(glyphSize, '.'));
    for (int y = 0; y < glyphSize; ++y)
        for (int x = 0; x < glyphSize; ++x)
            if (g[x][y] != 0)
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    return rows;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> r;
    for (int c = from; c <= to; ++c)
        r.push_back(c);
    return r;
}

struct GridKeys : Fixture {
    GridKeys() { e.session.showGridFocus(true); }
    std::size_t steps() const { return e.session.history().stepCount(); }
};

}  // namespace

// Each sequence starts on an empty glyph with the cursor at (0, 0); the glyph on the grid,
// the cursor and the steps of the history after it.
TEST(GridKeys, SequencesOfKeys)
{
    struct Case {
        const char* typed;
        std::vector<std::string> glyph;
        CellPosition cursor;
        std::size_t steps;
    } cases[] = {
        {"Space", {"#......."}, {0, 0}, 1},
        {"Space Space", {}, {0, 0}, 2},  // back to empty is a step too
        {"R*3 D*2 Space", {"", "", "...#...."}, {3, 2}, 1},
        // The cursor stops at the edges.
        {"L U", {}, {0, 0}, 0},
        {"R*20 D*20 Space", {"", "", "", "", "", "", "", ".......#"}, {7, 7}, 1},
        {"D*3 R*9 L*2 Space", {"", "", "", ".....#.."}, {5, 3}, 1},
        // Shift and arrows: the first cell is toggled and its state painted on, one step.
        {"+R*3 ^", {"####...."}, {3, 0}, 1},
        {"+R*12 ^", {"########"}, {7, 0}, 1},
        {"+D*2 +R*2 ^", {"#.......", "#.......", "###....."}, {2, 2}, 1},
        // A move the edge stops does nothing, so begins no stroke.
        {"+L +U ^", {}, {0, 0}, 0},
        {"+L +R ^", {"##......"}, {1, 0}, 1},
        // The next stroke begins on a set cell, so clears.
        {"+R*3 ^ L +L ^", {"#..#...."}, {1, 0}, 2},
        // Shift held through a plain arrow: the arrow ends the stroke, the next begins afresh.
        {"+R*2 D +R ^", {"###.....", "..##...."}, {3, 1}, 2},
        // Space in a stroke ends it too; its toggle is a step of its own. Going on, the
        // stroke would have left (2, 0) clear.
        {"+R*2 Space +R ^", {"####...."}, {3, 0}, 3},
        // A whole glyph, a box, with keys only, and stored.
        {"+R*7 +D*7 +L*7 +U*7 ^ R*2 D*2 +R*3 +D*3 +L*3 +U*2 ^ Enter",
         {"########", "#......#", "#.####.#", "#.#..#.#", "#.#..#.#", "#.####.#", "#......#", "########"},
         {2, 3},
         3},
    };
    for (const Case& c : cases) {
        GridKeys f;
        typeOnGrid(f.e, c.typed);
        EXPECT_EQ(rowsOf(f.e.session.editedGlyph()), rowsOf(drawn(c.glyph))) << c.typed;
        EXPECT_EQ(f.e.session.gridCursor(), c.cursor) << c.typed;
        EXPECT_EQ(f.steps(), c.steps) << c.typed;
        EXPECT_EQ(f.e.session.paintButton(), PaintButton::none) << c.typed;
    }
}

TEST(GridKeys, EnterStoresTheGlyphAndUndoTakesBackWholeStrokes)
{
    GridKeys f;
    typeOnGrid(f.e, "+R*2 ^ D +D*2 ^ Enter");
    const Glyph drawnGlyph = drawn({"###.....", "..#.....", "..#.....", "..#....."});
    EXPECT_EQ(f.e.document.font.glyph(0, 1), drawnGlyph);
    EXPECT_FALSE(f.e.session.hasUnstoredEdit());
    EXPECT_TRUE(f.e.document.fontDiffersFromSaved());

    f.e.session.undo();  // the store
    EXPECT_EQ(f.e.document.font.glyph(0, 1), Glyph{});
    EXPECT_EQ(f.e.session.editedGlyph(), drawnGlyph);
    f.e.session.undo();  // the whole second stroke
    EXPECT_EQ(f.e.session.editedGlyph(), drawn({"###....."}));
    f.e.session.undo();
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    EXPECT_FALSE(f.e.session.history().canUndo());
    // Enter stores even an unchanged glyph without a step, as the store button does.
    typeOnGrid(f.e, "Enter");
    EXPECT_FALSE(f.e.document.modified);
}

// A stroke left open by holding Shift ends at any other step: its next move begins a new one,
// toggling the cell it starts on again.
TEST(GridKeys, AKeyStrokeEndsWhenAnotherStepBegins)
{
    GridKeys f;
    typeOnGrid(f.e, "+R*2");
    f.e.session.undo();
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    typeOnGrid(f.e, "+R");  // from (2, 0), still where the stroke left the cursor
    EXPECT_EQ(rowsOf(f.e.session.editedGlyph()), rowsOf(drawn({"..##...."})));

    f.e.session.choosePalette(PaletteChoice::whiteOnBlack);  // no step, but ends the stroke
    typeOnGrid(f.e, "+R");
    EXPECT_EQ(rowsOf(f.e.session.editedGlyph()), rowsOf(drawn({"..#....."})));  // (3, 0) cleared, (4, 0) too
    EXPECT_EQ(f.e.session.history().stepCount(), 1u);  // the undone stroke gave way to the second

    f.e.session.showGridFocus(false);  // the focus leaving ends it as well
    f.e.session.showGridFocus(true);
    typeOnGrid(f.e, "+R");
    EXPECT_EQ(rowsOf(f.e.session.editedGlyph()), rowsOf(drawn({"..#.##.."})));
    EXPECT_EQ(f.e.session.history().stepCount(), 2u);
}

// The mouse and the keys never paint in one stroke: a press ends the key stroke, a key ends
// the mouse's, whose moves then paint nothing until the next press.
TEST(GridKeys, TheMouseAndTheKeysEndEachOthersStrokes)
{
    GridKeys f;
    auto& s = f.e.session;
    typeOnGrid(f.e, "+R");
    s.pressOnGrid(1, 5 * 32 + 16, 5 * 32 + 16);
    typeOnGrid(f.e, "+R");  // a new stroke from (1, 0), which is set, so clears
    EXPECT_EQ(rowsOf(s.editedGlyph()), rowsOf(drawn({"#.......", "", "", "", "", ".....#.."})));
    s.moveOnGrid(6 * 32 + 16, 5 * 32 + 16);  // the button still held: paints nothing now
    s.releaseOnGrid();
    EXPECT_EQ(s.editedGlyph()[6][5], 0);
    EXPECT_EQ(s.paintButton(), PaintButton::none);
    typeOnGrid(f.e, "+R ^");  // the release left the key stroke going on
    EXPECT_EQ(s.editedGlyph()[3][0], 0);
    EXPECT_EQ(s.history().stepCount(), 3u);  // the first key stroke, the click, the clearing
    // The mouse paints where it points and leaves the cursor where it is.
    EXPECT_EQ(s.gridCursor(), (CellPosition{3, 0}));
}

// Without the focus the grid is drawn as it always was; with it the cursor's cell shows a
// frame in the marker colour, and moving it redraws the two cells alone.
TEST(GridKeys, TheCursorIsDrawnWithTheFocusOnly)
{
    Fixture f;
    auto& s = f.e.session;
    const Canvas& grid = f.e.renderer.grid();
    const std::vector<std::uint32_t> unfocused(grid.data(), grid.data() + 256 * 256);
    s.moveGridCursor(2, 1);  // no focus: nothing drawn
    EXPECT_EQ(std::vector<std::uint32_t>(grid.data(), grid.data() + 256 * 256), unfocused);
    EXPECT_FALSE(s.showsGridCursor());

    for (const PaletteChoice palette : {PaletteChoice::blackOnWhite, PaletteChoice::whiteOnBlack,
                                        PaletteChoice::blueOnBlack, PaletteChoice::redOnBlack,
                                        PaletteChoice::cyanOnBlue}) {
        s.showGridFocus(false);
        s.choosePalette(palette);
        setOnGrid(f.e, 2, 1);  // the frame reads on ink as on paper
        const std::vector<std::uint32_t> plain(grid.data(), grid.data() + 256 * 256);
        f.view.shownGridCells.clear();
        s.showGridFocus(true);
        EXPECT_EQ(f.view.shownGridCells, (std::vector<CellBox>{{2, 1, 2, 1}}));
        const std::uint32_t marker = paletteColour(markerColour(s.colours()));
        EXPECT_NE(marker, paletteColour(s.colours().ink));
        EXPECT_NE(marker, paletteColour(s.colours().paper));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int cx = x - 64, cy = y - 32;  // within cell (2, 1)
                const bool inside = cx >= 3 && cx <= 29 && cy >= 3 && cy <= 29;
                const bool frame = inside && (cx <= 4 || cx >= 28 || cy <= 4 || cy >= 28);
                ASSERT_EQ(grid.pixel(x, y), frame ? marker : plain[static_cast<std::size_t>(256 * y + x)])
                    << x << "," << y;
            }
        s.showGridFocus(false);
        EXPECT_EQ(std::vector<std::uint32_t>(grid.data(), grid.data() + 256 * 256), plain);
    }

    s.showGridFocus(true);
    f.view.shownGridCells.clear();
    typeOnGrid(f.e, "R");
    EXPECT_EQ(f.view.shownGridCells, (std::vector<CellBox>{{2, 1, 2, 1}, {3, 1, 3, 1}}));
    typeOnGrid(f.e, "R*9");  // stopped at the edge after four: the fifth and later redraw nothing
    EXPECT_EQ(f.view.shownGridCells.size(), 10u);
    f.view.shownGridCells.clear();
    typeOnGrid(f.e, "+L");
    EXPECT_EQ(f.view.shownGridCells, (std::vector<CellBox>{{6, 1, 7, 1}}));
    // A full redraw, as after a palette change, keeps the cursor.
    s.choosePalette(PaletteChoice::blackOnWhite);
    EXPECT_EQ(grid.pixel(32 * 6 + 3, 32 + 3), paletteColour(markerColour(s.colours())));
    EXPECT_NE(grid.pixel(32 * 7 + 3, 32 + 3), paletteColour(markerColour(s.colours())));
}

// Each sequence starts at "!" (1) alone in set 0 of a font of two sets; the current
// character, the selection, its end and the set after it.
TEST(StripKeys, SequencesOfKeys)
{
    struct Case {
        const char* typed;
        int current;
        std::vector<int> selected;
        int set;
    } cases[] = {
        {"R", 2, {2}, 0},
        {"L L", 0, {0}, 0},  // the second would leave the strip
        {"U", 1, {1}, 0},
        {"D D D", 65, {65}, 0},
        {"End R", 95, {95}, 0},
        {"End U Home", 0, {0}, 0},
        {"PgDn PgDn", 1, {1}, 1},
        {"PgDn PgUp PgUp", 1, {1}, 0},
        // Shift moves the selection's end; the current character stays.
        {"+R +R", 1, range(1, 3), 0},
        {"+R +R +L", 1, range(1, 2), 0},
        {"+L +L +R", 1, range(1, 1), 0},
        {"+D +R", 1, range(1, 34), 0},
        {"+End +U", 1, range(1, 63), 0},
        {"R +Home", 2, range(0, 2), 0},
        {"+D*3", 1, range(1, 65), 0},
        // The selection stays through set steps, Shift or not; a plain move leaves one.
        {"+R*4 +PgDn", 1, range(1, 5), 1},
        {"+R*4 PgDn R", 2, {2}, 1},
        {"+R*4 Home", 0, {0}, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.e.session.addSet();
        f.e.session.previousSet();
        typeOnStrip(f.e, c.typed);
        EXPECT_EQ(f.e.session.currentCharacter(), c.current) << c.typed;
        EXPECT_EQ(f.e.session.selection().inOrder(), c.selected) << c.typed;
        EXPECT_EQ(f.e.session.currentSet(), c.set) << c.typed;
        EXPECT_EQ(f.e.session.history().stepCount(), 1u) << c.typed;  // adding the set; the keys edit nothing
    }
}

// The selection's end is where the mouse left it, so Shift and a key go on from there.
TEST(StripKeys, ShiftGoesOnFromTheMousesSelection)
{
    struct Case {
        const char* name;
        std::function<void(EditSession&)> gestures;
        const char* typed;
        std::vector<int> selected;
    } cases[] = {
        {"Shift+click", [](EditSession& s) { s.pressOnStrip(EditSession::StripPress::extend, 24 * 10 + 12, 12); },
         "+R", range(1, 11)},
        {"drag",
         [](EditSession& s) {
             s.pressOnStrip(EditSession::StripPress::pick, 24 * 5 + 12, 12);
             s.dragOnStrip(24 * 8 + 12, 12);
             s.releaseOnStrip();
         },
         "+R", range(5, 9)},
        {"Ctrl+click, no range", [](EditSession& s) { s.pressOnStrip(EditSession::StripPress::toggle, 24 * 9 + 12, 12); },
         "+R", range(1, 2)},
        {"Escape", [](EditSession& s) {
             s.pressOnStrip(EditSession::StripPress::extend, 24 * 10 + 12, 12);
             s.selectCurrentOnly();
         },
         "+L", range(0, 1)},
        {"select all", [](EditSession& s) { s.selectAll(); }, "+D", range(1, 33)},
        {"undo to a character inside the selection",
         [](EditSession& s) {
             s.pressOnStrip(EditSession::StripPress::pick, 24 * 5 + 12, 12);
             s.toggleCursorCell();
             s.pressOnStrip(EditSession::StripPress::pick, 24 * 1 + 12, 12);  // stores the edit at 5
             s.pressOnStrip(EditSession::StripPress::extend, 24 * 10 + 12, 12);
             s.undo();  // back at 5, which stays selected with the rest
         },
         "+R", range(5, 6)},
        {"pick", [](EditSession& s) {
             s.pressOnStrip(EditSession::StripPress::extend, 24 * 10 + 12, 12);
             s.pressOnStrip(EditSession::StripPress::pick, 24 * 20 + 12, 12);
         },
         "+R", range(20, 21)},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.gestures(f.e.session);
        typeOnStrip(f.e, c.typed);
        EXPECT_EQ(f.e.session.selection().inOrder(), c.selected) << c.name;
        EXPECT_EQ(f.e.session.selectionEnd(), c.selected.front() == f.e.session.currentCharacter()
                                                  ? c.selected.back()
                                                  : c.selected.front())
            << c.name;
    }
}

// A key that moves the current character moves as the character buttons do: the glyph is
// stored first with automatic storing, else dropped, as one step undo brings back.
TEST(StripKeys, AMoveStoresOrDropsAsTheCharacterButtonsDo)
{
    for (const bool autoStore : {true, false}) {
        Fixture f;
        f.view.autoStore = autoStore;
        setOnGrid(f.e, 4, 4);
        typeOnStrip(f.e, "D");
        EXPECT_EQ(f.e.session.currentCharacter(), 33);
        EXPECT_EQ(f.e.document.font.glyph(0, 1)[4][4], autoStore ? 1 : 0);
        EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
        f.e.session.undo();
        EXPECT_EQ(f.e.session.currentCharacter(), 1);
        EXPECT_EQ(f.e.session.editedGlyph()[4][4], 1);
        // A key that would not move stores nothing.
        typeOnStrip(f.e, "U");
        EXPECT_EQ(f.e.document.font.glyph(0, 1)[4][4], 0);
    }
}
