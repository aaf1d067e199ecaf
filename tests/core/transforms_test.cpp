/*
 * Checks the glyph transforms at two levels: as tools of the edit session, and as plain functions
 * on a glyph. The session tests start from the Edited fixture, put a glyph on the grid, run one
 * tool and then check that the stored font, clipboard, selection and stroke are as before. The
 * plain functions are mostly checked with before and after pictures, which drawn() turns into
 * glyphs and expectDrawn() compares. Digits in the pictures are cell values other than 0 and 1,
 * there to show whether a transform carries a value along or replaces it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fakes.h"
#include "glyph/transforms.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Op = void (EditSession::*)();

using Rows = std::array<const char*, glyphSize>;

// A glyph drawn as its rows from the top: '.' clear, '#' ink 1, a digit that value.
Glyph drawn(const Rows& rows)
{
    // A glyph is indexed by column first and the pictures by row first, hence g[x][y] against
    // rows[y][x].
    Glyph g{};
    for (int y = 0; y < glyphSize; ++y)
        for (int x = 0; x < glyphSize; ++x) {
            const char c = rows[y][x];
            g[x][y] = c == '.' ? 0 : c == '#' ? 1 : static_cast<std::uint8_t>(c - '0');
        }
    return g;
}

// The way back from drawn(), for failure messages. Values of 10 and more have no digit and all
// show as '?', so the picture cannot stand in for comparing the glyphs.
std::string picture(const Glyph& g)
{
    std::string out;
    for (int y = 0; y < glyphSize; ++y) {
        for (int x = 0; x < glyphSize; ++x) {
            const int v = g[x][y];
            out += v == 0 ? '.' : v == 1 ? '#' : v < 10 ? static_cast<char>('0' + v) : '?';
        }
        out += '\n';
    }
    return out;
}

// The glyphs compared, both pictures shown when they differ.
void expectDrawn(const Glyph& got, const Rows& want)
{
    // Compares cell values, not pictures, so a 2 that came out as 1 is a difference. A failure
    // does not end the test, and the remaining cases still run.
    EXPECT_EQ(got, drawn(want)) << "got:\n" << picture(got) << "want:\n" << picture(drawn(want));
}

struct Drawn {
    const char* name;
    Rows before;
    Rows after;
};

// Takes a plain function pointer, so the free functions can be passed by name. Each case starts
// from a newly drawn glyph, and nothing carries over from the one before.
void expectEach(const std::vector<Drawn>& cases, void (*transform)(Glyph&))
{
    for (const Drawn& c : cases) {
        SCOPED_TRACE(c.name);
        Glyph g = drawn(c.before);
        transform(g);
        expectDrawn(g, c.after);
    }
}

constexpr Rows empty = {"........", "........", "........", "........",
                        "........", "........", "........", "........"};

Glyph glyphAt(int x, int y)
{
    Glyph g{};
    g[x][y] = 1;
    return g;
}

// The cell (1, 0) lies off both the centre and the diagonals, so a flip or a turn in the wrong
// direction lands somewhere else: rotateLeft takes it to (0, 6), rotateRight to (7, 1).
struct Move {
    const char* name;
    Op op;
    int x;
    int y;  // where the only set cell (1, 0) ends up
};

// flipTopBottom and scrollUp both end at (1, 7), the scroll because row 0 wraps round to row 7.
// The identities further down tell them apart: a second flip undoes the first, while scrollUp is
// undone by scrollDown.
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
        // Stored glyph and clipboard glyph have their ink in different cells, (4, 4) and (3, 3),
        // so a mix-up between them shows.
        stored[4][4] = 1;
        e.document.font.glyph(0, e.session.currentCharacter()) = stored;
        // Comes after the write to the font; the other way round, the font would already differ
        // from the saved one before any tool ran.
        e.session.markSaved();
        clip[3][3] = 1;
        putOnClipboard(e, clip);
        e.session.pressOnGrid(1, -100, -100);  // a stroke under way, off the grid
        // The setup above may have counted as shows, so the view starts again from zero.
        view = FakeView{};
    }
    // The glyph on the grid before the tool, the view counting from there.
    void edit(const Glyph& glyph)
    {
        showOnGrid(e, glyph);
        view = FakeView{};
    }
    // Expects exactly one tool since edit(): the grid shown once, the strip not at all. The paint
    // button still being down means that the stroke begun in the constructor was not ended by the
    // tool.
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

// Kept apart from the table of moves because the result is 63 set cells, not one cell in a new
// place.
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

// Any value but 0 becomes 0, and 0 becomes 1. The 2 at (5, 2) thus comes back as 1 after two
// inversions, which is why invert is not among the identities below.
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
            // Read the other way, the cell (a, b) goes to (b, 7 - a) on a left turn and to (7 - b,
            // a) on a right turn: (5, 2) lands at (2, 2) and at (5, 5).
            EXPECT_EQ(left[x][y], before[7 - y][x]) << x << "," << y;
            EXPECT_EQ(right[x][y], before[y][7 - x]) << x << "," << y;
        }
}

TEST(Transforms, IdentitiesCarryStrayValuesUnchanged)
{
    // Each entry has to give back the same glyph, the stray value included. For the scrolls this
    // holds only because they wrap: a row pushed off one edge returns at the other, and eight
    // steps make a full round.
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
    // Without this check, transforms that did nothing at all would pass every identity above.
    rotateRight(g);
    EXPECT_NE(g, asymmetric());
    EXPECT_EQ(g[5][5], 2);  // new(x, y) = old(y, 7 - x): old (5, 2) lands at (5, 5)
}

// The moves only rearrange cells, so a glyph without ink has none afterwards, and the wrapping
// scrolls bring nothing in from outside.
TEST(Transforms, EmptyGlyphStaysEmptyUnderEveryMove)
{
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        Fixture f;
        (f.e.session.*m.op)();
        EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    }
}

TEST(Transforms, EmboldenWidensEachRunOnePixelRightWithinTheCell)
{
    // A clear cell takes the value of its left neighbour as it was before the transform, and a set
    // cell keeps its own. "#.#....." becomes "####....": columns 1 and 3 are filled from 0 and 2.
    // Reading cells already changed would smear the ink on to the right edge.
    expectEach({
        {"empty", empty, empty},
        {"ink in column 7 stays, nothing spills",
         {".......#", "........", "........", "........", "........", "........", "........", "#......#"},
         {".......#", "........", "........", "........", "........", "........", "........", "##.....#"}},
        {"ink in column 6 reaches column 7",
         {"......#.", "........", "........", "........", "........", "........", "........", "........"},
         {"......##", "........", "........", "........", "........", "........", "........", "........"}},
        {"a full row stays full, column 0 gets nothing",
         {"########", "#.......", "........", "........", "........", "........", "........", "........"},
         {"########", "##......", "........", "........", "........", "........", "........", "........"}},
        {"one step only, rows apart",
         {"#.#.....", ".#..#...", "........", "..##....", "........", "........", "........", "........"},
         {"####....", ".##.##..", "........", "..###...", "........", "........", "........", "........"}},
        {"a value 2 is carried and kept",
         {"2.......", "#2......", "........", "........", "........", "........", "........", "........"},
         {"22......", "#22.....", "........", "........", "........", "........", "........", "........"}},
    }, embolden);
}

TEST(Transforms, SlantShearsTheTopRightAndTheBottomLeft)
{
    // Rows 0 to 2 move one column right, rows 3 and 4 stay, and rows 5 to 7 move one left. Unlike
    // the scrolls nothing wraps: in the last case row 0, "2......#", becomes ".2......" and its
    // ink in column 7 is gone.
    expectEach({
        {"empty", empty, empty},
        {"a vertical bar leans",
         {"...#....", "...#....", "...#....", "...#....", "...#....", "...#....", "...#....", "...#...."},
         {"....#...", "....#...", "....#...", "...#....", "...#....", "..#.....", "..#.....", "..#....."}},
        {"full rows lose the pushed edge, the vacated column is clear",
         {"########", "########", "########", "########", "########", "########", "########", "########"},
         {".#######", ".#######", ".#######", "########", "########", "#######.", "#######.", "#######."}},
        {"the far edges drop, values carried",
         {"2......#", "........", "#......2", "#......#", "2......2", "2......#", "........", "#......3"},
         {".2......", "........", ".#......", "#......#", "2......2", "......#.", "........", "......3."}},
    }, slant);
}

TEST(Transforms, OutlineInksTheClearNeighboursOfInkAndClearsTheInk)
{
    // A clear cell becomes 1 if any of its eight neighbours had ink before the transform, and
    // cells with ink become 0. New ink does not count as a neighbour, so the ring stays one pixel
    // thick. The 2 in the bottom right corner has three neighbours inside the glyph, and they get
    // 1, not 2.
    expectEach({
        {"empty", empty, empty},
        {"one pixel gets a ring, diagonals included",
         {"........", "........", "........", "...#....", "........", "........", "........", "........"},
         {"........", "........", "..###...", "..#.#...", "..###...", "........", "........", "........"}},
        {"a corner pixel: outside the cell counts as clear",
         {"#.......", "........", "........", "........", "........", "........", "........", ".......2"},
         {".#......", "##......", "........", "........", "........", "........", "......##", "......#."}},
        {"a block keeps no inside",
         {"........", ".###....", ".###....", ".###....", "........", "........", "........", "........"},
         {"#####...", "#...#...", "#...#...", "#...#...", "#####...", "........", "........", "........"}},
        {"a full glyph has no clear pixel to ink",
         {"########", "########", "########", "########", "########", "########", "########", "########"},
         empty},
    }, outline);
}

TEST(Transforms, CentreHorizontallyMovesTheInkBlockToEqualMargins)
{
    // The width runs from the first to the last column with ink in any row, and the left margin is
    // (8 - width) / 2 rounded down. Width 3 gives 2 on the left and 3 on the right; ink in columns
    // 0 and 3 of different rows counts as width 4, so both move right by 2. Rows keep their height
    // in the cell.
    expectEach({
        {"empty", empty, empty},
        {"even width from the left edge",
         {"##......", "#.......", "........", "........", "........", "........", "........", "........"},
         {"...##...", "...#....", "........", "........", "........", "........", "........", "........"}},
        {"odd width: the extra column on the right",
         {".....###", "......#.", "........", "........", "........", "........", "........", "........"},
         {"..###...", "...#....", "........", "........", "........", "........", "........", "........"}},
        {"one pixel goes to column 3",
         {"........", "........", "........", "........", "........", "........", "........", ".......2"},
         {"........", "........", "........", "........", "........", "........", "........", "...2...."}},
        {"the span is over all rows, rows move together",
         {"#.......", "........", "...2....", "........", "........", "........", "........", "........"},
         {"..#.....", "........", ".....2..", "........", "........", "........", "........", "........"}},
        {"already centred stays",
         {"..####..", "..#..#..", "........", "........", "........", "........", "........", "........"},
         {"..####..", "..#..#..", "........", "........", "........", "........", "........", "........"}},
        {"full width stays",
         {"#......#", "........", "........", "........", "........", "........", "........", "........"},
         {"#......#", "........", "........", "........", "........", "........", "........", "........"}},
    }, centreHorizontally);
}

TEST(Transforms, ShiftDropsWhatPassesAnEdgeAndBringsInClear)
{
    // The corners hold 1, 2, 3 and 1, with one more cell at (3, 3), so each direction pushes
    // something over an edge and the values tell which cells are left.
    const Rows corners = {"#......2", "........", "........", "...#....",
                          "........", "........", "........", "3......#"};
    struct Case {
        const char* name;
        // Positive is right for dx and down for dy. With -3 for both, (3, 3) lands at (0, 0) and
        // (7, 7) at (4, 4), while the other three corners drop out.
        int dx;
        int dy;
        Rows after;
    };
    // The last case pairs the smallest int with the largest: subtracting the first from a column,
    // or adding the second to any row but 0, overflows an int, so shift() has to settle distances
    // this large without such sums.
    const Case cases[] = {
        {"none", 0, 0, corners},
        {"right one", 1, 0,
         {".#......", "........", "........", "....#...", "........", "........", "........", ".3......"}},
        {"left two", -2, 0,
         {".....2..", "........", "........", ".#......", "........", "........", "........", ".....#.."}},
        {"down one", 0, 1,
         {"........", "#......2", "........", "........", "...#....", "........", "........", "........"}},
        {"up three", 0, -3,
         {"...#....", "........", "........", "........", "3......#", "........", "........", "........"}},
        {"diagonal up left", -3, -3,
         {"#.......", "........", "........", "........", "....#...", "........", "........", "........"}},
        {"seven right keeps the left column", 7, 0,
         {".......#", "........", "........", "........", "........", "........", "........", ".......3"}},
        {"eight right empties", 8, 0, empty},
        {"eight up empties", 0, -8, empty},
        {"far left empties", -1000, 2, empty},
        {"the extreme int empties", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Redrawn for each case, because shift() changes the glyph it is given and the distances
        // are all measured from the same start.
        Glyph g = drawn(corners);
        shift(g, c.dx, c.dy);
        expectDrawn(g, c.after);
    }
}
