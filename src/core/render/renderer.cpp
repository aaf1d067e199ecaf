#include "render/renderer.h"

#include <algorithm>
#include <cstring>

namespace rastrel {

Colours coloursOf(PaletteChoice choice)
{
    switch (choice) {
    case PaletteChoice::blackOnWhite: return {0, 15};
    case PaletteChoice::whiteOnBlack: return {15, 0};
    case PaletteChoice::blueOnBlack: return {9, 0};
    case PaletteChoice::redOnBlack: return {12, 0};
    case PaletteChoice::cyanOnBlue: return {11, 9};
    }
    return {};
}

std::uint8_t markerColour(Colours colours)
{
    constexpr std::uint8_t red = 12, yellow = 14;
    return colours.ink == red || colours.paper == red ? yellow : red;
}

std::uint32_t selectedPaper(Colours colours)
{
    const std::uint32_t paper = paletteColour(colours.paper), marker = paletteColour(markerColour(colours));
    std::uint32_t mixed = 0xff000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t p = paper >> shift & 0xff, m = marker >> shift & 0xff;
        mixed |= (p * 5 + m * 3) / 8 << shift;
    }
    return mixed;
}

namespace {

// A character's cell on the strip with the frame the marker draws round it: its separators
// on the right and below belong to the cells there, and the frame of a cell on an outer edge
// runs inside the cell.
PixelBox stripCellFrame(int character)
{
    const int left = Renderer::stripCellSide * (character % 32), top = Renderer::stripCellSide * (character / 32);
    return {left, top, std::min(left + Renderer::stripCellSide, Renderer::stripWidth - 1),
            std::min(top + Renderer::stripCellSide, Renderer::stripHeight - 1)};
}

bool sameColours(Colours a, Colours b) { return a.ink == b.ink && a.paper == b.paper; }

// More characters than this changed, as when all are selected, and the whole strip is drawn
// and shown: one box, not many.
constexpr int mostCellsDrawnAlone = 8;

}  // namespace

// The separators and grid lines are drawn after the pixels, over the first pixel row or
// column of the cells below or to the right of them; there are none on the outer edges.
// The marker recolours the separators round the current character. Where its cell meets
// an outer edge the marker runs along the strip's outermost pixel row or column, inside
// the cell, one pixel wide as a separator is, so the frame is always closed.
//
// A cell's frame holds the cell and the separators on its right and below, so drawing the
// cells that changed, their separators, and then the marker, gives the same pixels there
// as drawing the whole strip, and the rest of the strip stays as it was.
void Renderer::drawStrip(const GlyphSet& set, Colours colours, int currentCharacter,
                         const std::bitset<charactersPerSet>& selected)
{
    changedStrip.clear();
    std::vector<int> changed;
    const bool all = !drawnStrip || !sameColours(drawnStrip->colours, colours);
    // Compared as bytes (they hold the pixels alone): a glyph's operator== compares its eight
    // columns one by one.
    const bool sameGlyphs = !all && std::memcmp(set.data(), drawnStrip->set.data(), sizeof set) == 0;
    if (!all) {
        const auto marked = [](int character) { return character >= 0 && character < charactersPerSet; };
        for (int c = 0; c < charactersPerSet; ++c)
            if ((!sameGlyphs && std::memcmp(set[c].data(), drawnStrip->set[c].data(), sizeof set[c]) != 0) ||
                selected.test(c) != drawnStrip->selected.test(c))
                changed.push_back(c);
        if (currentCharacter != drawnStrip->current)
            for (const int c : {drawnStrip->current, currentCharacter})
                if (marked(c) && std::find(changed.begin(), changed.end(), c) == changed.end())
                    changed.push_back(c);
    }
    if (all || static_cast<int>(changed.size()) > mostCellsDrawnAlone) {
        drawWholeStrip(set, colours, selected);
        drawStripMarker(colours, currentCharacter);
        changedStrip.push_back({0, 0, stripWidth - 1, stripHeight - 1});
    } else if (!changed.empty()) {
        for (const int c : changed) {
            drawStripCell(set, colours, selected, c);
            changedStrip.push_back(stripCellFrame(c));
        }
        drawStripMarker(colours, currentCharacter);
    }
    if (!drawnStrip)
        drawnStrip = DrawnStrip{};
    if (!sameGlyphs)
        drawnStrip->set = set;
    drawnStrip->colours = colours;
    drawnStrip->current = currentCharacter;
    drawnStrip->selected = selected;
}

void Renderer::drawWholeStrip(const GlyphSet& set, Colours colours, const std::bitset<charactersPerSet>& selected)
{
    // Each glyph pixel is a 3 x 3 box. The boxes of one pixel row of 32 characters make up
    // three identical scanlines, so one is drawn and copied twice.
    Canvas& strip = stripCanvas;
    const std::uint32_t inkRgb = paletteColour(colours.ink), paperRgb = paletteColour(colours.paper);
    const std::uint32_t tintedRgb = selectedPaper(colours);
    for (int row = 0; row < 3; ++row) {
        for (int y = 0; y < glyphSize; ++y) {
            const int top = 3 * (8 * row + y);
            std::uint32_t* line = strip.row(top);
            for (int column = 0; column < 32; ++column) {
                const Glyph& glyph = set[32 * row + column];
                const std::uint32_t cellPaper = selected.test(32 * row + column) ? tintedRgb : paperRgb;
                for (int x = 0; x < glyphSize; ++x) {
                    const std::uint32_t rgb = glyph[x][y] != 0 ? inkRgb : cellPaper;
                    line[0] = line[1] = line[2] = rgb;
                    line += 3;
                }
            }
            std::copy_n(strip.row(top), strip.width(), strip.row(top + 1));
            std::copy_n(strip.row(top), strip.width(), strip.row(top + 2));
        }
    }
    for (int i = 1; i <= 2; ++i)
        strip.line(0, stripCellSide * i, stripWidth, stripCellSide * i, 7);
    for (int i = 1; i <= 31; ++i)
        strip.line(stripCellSide * i, 0, stripCellSide * i, stripHeight, 7);
}

void Renderer::drawStripCell(const GlyphSet& set, Colours colours, const std::bitset<charactersPerSet>& selected,
                             int character)
{
    Canvas& strip = stripCanvas;
    const std::uint32_t inkRgb = paletteColour(colours.ink);
    const std::uint32_t paperRgb = selected.test(character) ? selectedPaper(colours) : paletteColour(colours.paper);
    const Glyph& glyph = set[character];
    const PixelBox frame = stripCellFrame(character);
    for (int y = 0; y < glyphSize; ++y) {
        const int top = frame.top + 3 * y;
        std::uint32_t* line = strip.row(top) + frame.left;
        for (int x = 0; x < glyphSize; ++x) {
            const std::uint32_t rgb = glyph[x][y] != 0 ? inkRgb : paperRgb;
            line[0] = line[1] = line[2] = rgb;
            line += 3;
        }
        std::copy_n(strip.row(top) + frame.left, stripCellSide, strip.row(top + 1) + frame.left);
        std::copy_n(strip.row(top) + frame.left, stripCellSide, strip.row(top + 2) + frame.left);
    }
    // The separators that cross the frame, each as far as the frame reaches.
    for (int i = 1; i <= 2; ++i)
        if (stripCellSide * i >= frame.top && stripCellSide * i <= frame.bottom)
            strip.line(frame.left, stripCellSide * i, frame.right, stripCellSide * i, 7);
    for (int i = 1; i <= 31; ++i)
        if (stripCellSide * i >= frame.left && stripCellSide * i <= frame.right)
            strip.line(stripCellSide * i, frame.top, stripCellSide * i, frame.bottom, 7);
}

void Renderer::drawStripMarker(Colours colours, int currentCharacter)
{
    if (currentCharacter < 0 || currentCharacter >= charactersPerSet)
        return;
    const PixelBox frame = stripCellFrame(currentCharacter);
    const std::uint8_t marker = markerColour(colours);
    Canvas& strip = stripCanvas;
    strip.line(frame.left, frame.top, frame.right, frame.top, marker);
    strip.line(frame.left, frame.bottom, frame.right, frame.bottom, marker);
    strip.line(frame.left, frame.top, frame.left, frame.bottom, marker);
    strip.line(frame.right, frame.top, frame.right, frame.bottom, marker);
}

// As in the strip, the grey lines go over the pixels drawn first; those of a range of cells
// cover those cells only.
void Renderer::drawGridCells(const Glyph& glyph, Colours colours, int left, int top, int right, int bottom,
                             std::optional<CellPosition> cursor)
{
    // The cells are drawn a row of pixels at a time, the vertical lines' pixels with them; a
    // row of all eight cells as its first pixel row, which is then copied down.
    const int cell = gridCellSide;
    const std::uint32_t inkRgb = paletteColour(colours.ink), paperRgb = paletteColour(colours.paper);
    const std::uint32_t lineRgb = paletteColour(7);
    const bool wholeRows = left == 0 && right == glyphSize - 1;
    for (int y = top; y <= bottom; ++y)
        for (int row = cell * y; row < cell * y + (wholeRows ? 1 : cell); ++row) {
            std::uint32_t* const line = gridCanvas.row(row);
            for (int x = left; x <= right; ++x) {
                std::fill_n(line + cell * x, cell, glyph[x][y] != 0 ? inkRgb : paperRgb);
                if (x >= 1)
                    line[cell * x] = lineRgb;
            }
            if (wholeRows)
                gridCanvas.repeatRow(0, gridSide - 1, row, row + cell - 1);
        }
    for (int y = std::max(top, 1); y <= bottom; ++y)
        gridCanvas.line(cell * left, cell * y, cell * right + cell - 1, cell * y, 7);
    if (!cursor || cursor->x < left || cursor->x > right || cursor->y < top || cursor->y > bottom)
        return;
    // Two pixels of paper or ink between the frame and the grid lines on every side.
    const std::uint8_t marker = markerColour(colours);
    const int x1 = cell * cursor->x + 3, y1 = cell * cursor->y + 3, x2 = x1 + cell - 6, y2 = y1 + cell - 6;
    gridCanvas.box(x1, y1, x2, y1 + 1, marker);
    gridCanvas.box(x1, y2 - 1, x2, y2, marker);
    gridCanvas.box(x1, y1, x1 + 1, y2, marker);
    gridCanvas.box(x2 - 1, y1, x2, y2, marker);
}

void Renderer::drawGrid(const Glyph& glyph, Colours colours, std::optional<CellPosition> cursor)
{
    drawGridCells(glyph, colours, 0, 0, glyphSize - 1, glyphSize - 1, cursor);
}

}  // namespace rastrel
