/*
 * Compares what a Renderer draws, pixel by pixel, with colours worked out from the coordinates or
 * taken from a second Renderer. Two canvases are read: the strip, 768 by 72 pixels with three rows
 * of 32 characters, and the grid, 256 by 256 with one glyph enlarged. Tests built on a Fixture
 * change the font or the session and read what the session has drawn. The others call the drawing
 * methods themselves, so that a canvas updated in steps can be held against one drawn in a single
 * go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const std::uint32_t white = paletteColour(15), black = paletteColour(0), grey = paletteColour(7),
                    red = paletteColour(12), yellow = paletteColour(14);

// A character takes 24 pixels, eight font pixels of three, and the separator lies on the first row
// or column of the next cell: x = 24 belongs to column 1. Row 0 and column 0 carry none, and the
// last upright line is at x = 744, because 768 is outside.
bool onStripLine(int x, int y) { return (y > 0 && y % 24 == 0) || (x > 0 && x % 24 == 0); }
bool onGridLine(int x, int y) { return (y > 0 && y % 32 == 0) || (x > 0 && x % 32 == 0); }

}  // namespace

TEST(Renderer, StartShowsWhiteSurfacesWithGreyLinesOnlyInside)
{
    Fixture f;
    // The frame of "!", the current character, column 1 of row 0, closed along the top edge.
    const auto onMarker = [](int x, int y) {
        return ((x == 24 || x == 48) && y <= 24) || ((y == 0 || y == 24) && x >= 24 && x <= 48);
    };
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 768; ++x)
            ASSERT_EQ(f.e.renderer.strip().pixel(x, y), onMarker(x, y) ? red : onStripLine(x, y) ? grey : white)
                << x << "," << y;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(f.e.renderer.grid().pixel(x, y), onGridLine(x, y) ? grey : white) << x << "," << y;
}

TEST(Renderer, StripPixelsAreThreeByThreeWithSeparatorsOnTop)
{
    Fixture f;
    // Glyphs are indexed by character code minus 32 and then as [column][row]. Index 95 falls in
    // row 2, column 31, so its pixel [7][7] covers x = 31 * 24 + 21 = 765 to 767 and y = 2 * 24 +
    // 21 = 69 to 71.
    f.e.document.font.glyph(0, 0)[0][0] = 1;   // code 32, top-left pixel: no line touches it
    f.e.document.font.glyph(0, 32)[0][0] = 1;  // code 64, row 1: the separator crosses its top row
    f.e.document.font.glyph(0, 95)[7][7] = 2;  // any non-zero byte is ink
    f.e.session.redrawAll();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(f.e.renderer.strip().pixel(x, y), black);
            EXPECT_EQ(f.e.renderer.strip().pixel(x, 24 + y), y == 0 ? grey : black);
            EXPECT_EQ(f.e.renderer.strip().pixel(765 + x, 69 + y), black);
        }
    EXPECT_EQ(f.e.renderer.strip().pixel(3, 0), white);
    EXPECT_EQ(f.e.renderer.strip().pixel(0, 3), white);
}

TEST(Renderer, GridCellsAre32PixelsAndStrayBytesDrawInInk)
{
    Fixture f;
    Glyph glyph{};
    // Column first, then row: the second cell of the top row, x 32 to 63 and y 0 to 31. A
    // transposed drawing would ink the cell below the corner instead.
    glyph[1][0] = 2;
    glyph[7][7] = 1;
    showOnGrid(f.e, glyph);
    EXPECT_EQ(f.e.renderer.grid().pixel(33, 0), black);
    EXPECT_EQ(f.e.renderer.grid().pixel(63, 31), black);
    EXPECT_EQ(f.e.renderer.grid().pixel(32, 5), grey);  // the line over the cell's first column
    EXPECT_EQ(f.e.renderer.grid().pixel(64, 5), grey);
    EXPECT_EQ(f.e.renderer.grid().pixel(31, 5), white);
    EXPECT_EQ(f.e.renderer.grid().pixel(255, 255), black);
    EXPECT_EQ(f.e.renderer.grid().pixel(224, 224), grey);
}

TEST(Renderer, PaletteItemsRecolourBothSurfaces)
{
    struct {
        PaletteChoice item;
        std::uint32_t ink, paper;
    } cases[] = {{PaletteChoice::blackOnWhite, black, white},
                 {PaletteChoice::whiteOnBlack, white, black},
                 {PaletteChoice::blueOnBlack, 0xFF0000FF, black},
                 {PaletteChoice::redOnBlack, 0xFFFF0000, black},
                 {PaletteChoice::cyanOnBlue, 0xFF00FFFF, 0xFF0000FF}};
    for (const auto& c : cases) {
        Fixture f;
        // Index 1 is "!", the current character, and appears on the grid; index 0 is the first
        // cell of the strip. Both get the top-left pixel set, so (1, 1) is ink on either canvas.
        f.e.document.font.glyph(0, 1)[0][0] = 1;
        f.e.document.font.glyph(0, 0)[0][0] = 1;
        f.e.session.redrawAll();
        f.e.session.choosePalette(c.item);
        EXPECT_EQ(f.view.shownPalette, c.item);  // the Palette menu marks it
        EXPECT_EQ(f.e.renderer.grid().pixel(1, 1), c.ink) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.grid().pixel(40, 40), c.paper) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.strip().pixel(1, 1), c.ink) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.strip().pixel(5, 5), c.paper) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.grid().pixel(32, 40), grey) << static_cast<int>(c.item);
    }
}

TEST(Renderer, LabelsShowSetCodeAndCharacter)
{
    Fixture f;
    showStored(f.e, 0, 95);
    EXPECT_EQ(f.view.setNumber, "0");
    EXPECT_EQ(f.view.code, "127");
    EXPECT_EQ(f.view.character, "\x7f");
    showStored(f.e, 0, 0);
    EXPECT_EQ(f.view.code, "32");
    EXPECT_EQ(f.view.character, " ");
}

// The marker lies on the separators round the current character; where the cell meets an
// outer edge it takes the cell's outermost pixel row or column. Nothing else changes.
TEST(Renderer, TheMarkerFramesTheCurrentCharacterAndLeavesTheRestAlone)
{
    struct Case {
        // Bounds are inclusive. Character 40 is row 1, column 8, so left is 8 * 24 = 192 and right
        // is 216, the first column of its neighbour. Character 31 would end at 768, off the
        // canvas, so its right side moves in to 767; in the bottom row 72 becomes 71 likewise.
        int character, left, top, right, bottom;
    } cases[] = {
        {40, 192, 24, 216, 48},  // inside: separators on all four sides
        {0, 0, 0, 24, 24},       // top-left corner
        {31, 744, 0, 767, 24},   // top-right corner
        {64, 0, 48, 24, 71},     // bottom-left corner
        {95, 744, 48, 767, 71},  // bottom-right corner
    };
    GlyphSet set{};
    for (Glyph& glyph : set)
        for (auto& column : glyph)
            column.fill(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // The strip as it is without this marker, from two cells far away whose markers do not meet.
        Renderer marked, elsewhere, elsewhereToo;
        marked.drawStrip(set, {}, c.character);
        // Shifted by 48 and 24 modulo 96: for character 40 these are 88 and 64, for 95 they are 47
        // and 23.
        elsewhere.drawStrip(set, {}, (c.character + 48) % 96);
        elsewhereToo.drawStrip(set, {}, (c.character + 24) % 96);
        int covered = 0;
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 768; ++x) {
                const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                const bool onFrame = inside && (x == c.left || x == c.right || y == c.top || y == c.bottom);
                // A red pixel here belongs to the frame of elsewhere itself, so the unmarked
                // colour is taken from the other strip, whose frame is in another place.
                const std::uint32_t before =
                    elsewhere.strip().pixel(x, y) != red ? elsewhere.strip().pixel(x, y) : elsewhereToo.strip().pixel(x, y);
                if (!onFrame) {
                    ASSERT_EQ(marked.strip().pixel(x, y), before) << x << "," << y;
                    continue;
                }
                ASSERT_EQ(marked.strip().pixel(x, y), red) << x << "," << y;
                if (before != grey) {
                    ++covered;  // a glyph pixel: only on the outer edges
                    ASSERT_TRUE(x == 0 || x == 767 || y == 0 || y == 71) << x << "," << y;
                }
            }
        // Counts the sides at the canvas edge: character 31 has two, top and right, and character
        // 40 none, so its frame must not cover a single glyph pixel.
        const int edges = (c.left == 0) + (c.top == 0) + (c.right == 767) + (c.bottom == 71);
        EXPECT_EQ(covered > 0, edges > 0);
    }
}

TEST(Renderer, TheMarkerFollowsTheCurrentCharacterInEveryPalette)
{
    for (const PaletteChoice choice : {PaletteChoice::blackOnWhite, PaletteChoice::whiteOnBlack,
                                       PaletteChoice::blueOnBlack, PaletteChoice::redOnBlack, PaletteChoice::cyanOnBlue}) {
        SCOPED_TRACE(static_cast<int>(choice));
        Fixture f;
        f.e.session.choosePalette(choice);
        // The marker colour depends on the palette, since a frame in the colour of the ink, the
        // paper or the lines would not stand out. Red on black is the one palette here that needs
        // yellow.
        const Colours colours = coloursOf(choice);
        const std::uint32_t marker = paletteColour(markerColour(colours));
        EXPECT_NE(marker, paletteColour(colours.ink));
        EXPECT_NE(marker, paletteColour(colours.paper));
        EXPECT_NE(marker, grey);
        EXPECT_EQ(marker, choice == PaletteChoice::redOnBlack ? yellow : red);
        EXPECT_EQ(f.e.renderer.strip().pixel(48, 10), marker);  // right of "!"
        // Moves from index 1 to 2. The two cells share the line x = 48, which has to stay marked
        // although it also belonged to the old frame; a redraw that erased the old frame last
        // would lose it.
        f.e.session.nextCharacter();
        EXPECT_EQ(f.e.renderer.strip().pixel(24, 10), grey);  // left of "!", now a separator again
        EXPECT_EQ(f.e.renderer.strip().pixel(48, 10), marker);  // left of the quote mark
        EXPECT_EQ(f.e.renderer.strip().pixel(72, 10), marker);
        // Strip coordinates: 30 / 24 is row 1 and 5 / 24 is column 0, so index 32. Its left side
        // is on the canvas edge, so the marker is looked for at x = 0.
        f.e.session.pickCharacterAt(5, 30);  // "@", row 1, column 0
        EXPECT_EQ(f.e.renderer.strip().pixel(72, 10), grey);
        EXPECT_EQ(f.e.renderer.strip().pixel(0, 30), marker);
        EXPECT_EQ(f.e.renderer.strip().pixel(24, 30), marker);
    }
}

// A stroke redraws only the cells it painted: the canvas must then be exactly what a whole
// redraw gives, lines and corners included, in every corner and edge of the grid.
TEST(Renderer, RedrawingSomeCellsGivesTheWholeRedrawsPixels)
{
    const struct {
        int left, top, right, bottom;
    } parts[] = {{0, 0, 0, 0}, {7, 7, 7, 7}, {0, 7, 0, 7}, {3, 0, 5, 2}, {1, 1, 6, 6}, {0, 0, 7, 7}};
    for (const auto& p : parts) {
        SCOPED_TRACE(std::to_string(p.left) + "," + std::to_string(p.top) + " " + std::to_string(p.right) + "," +
                     std::to_string(p.bottom));
        Glyph before{}, after{};
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                // Set and unset cells alternate like a chessboard, as x * 3 + y has the parity of
                // x + y. Flipping the part below then changes each of its cells, so one left
                // undrawn is found.
                before[x][y] = static_cast<std::uint8_t>((x * 3 + y) % 2);
                after[x][y] = before[x][y];
            }
        for (int x = p.left; x <= p.right; ++x)
            for (int y = p.top; y <= p.bottom; ++y)
                after[x][y] = static_cast<std::uint8_t>(1 - before[x][y]);
        const Colours colours{9, 0};
        Renderer partly, whole;
        partly.drawGrid(before, colours);
        partly.drawGridCells(after, colours, p.left, p.top, p.right, p.bottom);
        whole.drawGrid(after, colours);
        EXPECT_TRUE(std::equal(whole.grid().data(), whole.grid().data() + 256 * 256, partly.grid().data()));
    }
}

// The strip is drawn again only where it differs from the one drawn before, and says where:
// after each change the canvas holds exactly what a whole drawing of the new strip gives, and
// every pixel that changed lies in one of the parts reported.
TEST(Renderer, TheStripDrawnAgainChangesOnlyThePartsItReports)
{
    GlyphSet base{};
    for (int c = 0; c < charactersPerSet; ++c)
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                base[c][x][y] = static_cast<std::uint8_t>((c + x * 3 + y) % 3 == 0);
    // The term x * 3 drops out modulo 3, so a row of pixels is ink right across or not at all, and
    // the pattern moves with c: character 0 has rows 0, 3 and 6 inked, character 1 rows 2 and 5.
    // Neighbouring cells therefore differ.
    GlyphSet edited = base;
    edited[50][4][4] = static_cast<std::uint8_t>(1 - edited[50][4][4]);
    std::bitset<charactersPerSet> neighbours;
    neighbours.set(40).set(41);
    std::bitset<charactersPerSet> many;
    for (int c = 10; c < 30; ++c)
        many.set(c);
    const Colours black{0, 15}, blue{9, 0};
    struct State {
        const GlyphSet* set;
        Colours colours;
        int current;
        std::bitset<charactersPerSet> selected;
    };
    const struct {
        const char* name;
        State before, after;
        // Moving the current character touches the cell it leaves and the one it enters, hence 2;
        // taking it away or changing one glyph touches a single cell.
        int partsReported;  // -1: the whole strip
    } cases[] = {
        {"the next character", {&base, black, 40, {}}, {&base, black, 41, {}}, 2},
        {"the one below", {&base, black, 40, {}}, {&base, black, 72, {}}, 2},
        {"corner to corner", {&base, black, 0, {}}, {&base, black, 95, {}}, 2},
        {"the right edge", {&base, black, 31, {}}, {&base, black, 63, {}}, 2},
        {"a neighbour selected with it", {&base, black, 40, {}}, {&base, black, 40, neighbours}, 2},
        {"a glyph changed", {&base, black, 40, {}}, {&edited, black, 40, {}}, 1},
        {"nothing changed", {&base, black, 40, {}}, {&base, black, 40, {}}, 0},
        {"many selected", {&base, black, 40, {}}, {&base, black, 40, many}, -1},
        {"other colours", {&base, black, 40, {}}, {&base, blue, 40, {}}, -1},
        {"no current character", {&base, black, 40, {}}, {&base, black, -1, {}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Renderer again, fresh;
        again.drawStrip(*c.before.set, c.before.colours, c.before.current, c.before.selected);
        // A copy, because the second drawStrip draws into the same canvas and the old pixels are
        // needed to find what changed.
        const std::vector<std::uint32_t> shown(again.strip().data(), again.strip().data() + 768 * 72);
        again.drawStrip(*c.after.set, c.after.colours, c.after.current, c.after.selected);
        fresh.drawStrip(*c.after.set, c.after.colours, c.after.current, c.after.selected);
        ASSERT_TRUE(std::equal(fresh.strip().data(), fresh.strip().data() + 768 * 72, again.strip().data()));
        const std::vector<PixelBox>& parts = again.stripChanges();
        if (c.partsReported < 0) {
            ASSERT_EQ(parts.size(), 1u);
            EXPECT_EQ(parts[0], (PixelBox{0, 0, 767, 71}));
            continue;
        }
        EXPECT_EQ(static_cast<int>(parts.size()), c.partsReported);
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 768; ++x) {
                // Only changed pixels have to be inside a part. The reverse is not asked: a part
                // may also hold pixels that kept their colour.
                if (shown[static_cast<std::size_t>(y * 768 + x)] == again.strip().pixel(x, y))
                    continue;
                const bool reported = std::any_of(parts.begin(), parts.end(), [&](const PixelBox& p) {
                    return x >= p.left && x <= p.right && y >= p.top && y <= p.bottom;
                });
                ASSERT_TRUE(reported) << x << "," << y;
            }
    }
}
