#include "render/renderer.h"

#include <algorithm>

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

// The separators and grid lines are drawn after the pixels, over the first pixel row or
// column of the cells below or to the right of them; there are none on the outer edges.
// The marker recolours the separators round the current character. Where its cell meets
// an outer edge the marker runs along the strip's outermost pixel row or column, inside
// the cell, one pixel wide as a separator is, so the frame is always closed.
void Renderer::drawStrip(const GlyphSet& set, Colours colours, int currentCharacter,
                         const std::bitset<charactersPerSet>& selected)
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

    if (currentCharacter < 0 || currentCharacter >= charactersPerSet)
        return;
    const int left = stripCellSide * (currentCharacter % 32), top = stripCellSide * (currentCharacter / 32);
    const int right = std::min(left + stripCellSide, stripWidth - 1);
    const int bottom = std::min(top + stripCellSide, stripHeight - 1);
    const std::uint8_t marker = markerColour(colours);
    strip.line(left, top, right, top, marker);
    strip.line(left, bottom, right, bottom, marker);
    strip.line(left, top, left, bottom, marker);
    strip.line(right, top, right, bottom, marker);
}

// As in the strip, the grey lines go over the pixels drawn first; those of a range of cells
// cover those cells only.
void Renderer::drawGridCells(const Glyph& glyph, Colours colours, int left, int top, int right, int bottom,
                             std::optional<CellPosition> cursor)
{
    const int cell = gridCellSide;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            gridCanvas.box(cell * x, cell * y, cell * x + cell - 1, cell * y + cell - 1,
                           glyph[x][y] != 0 ? colours.ink : colours.paper);
    for (int y = std::max(top, 1); y <= bottom; ++y)
        gridCanvas.line(cell * left, cell * y, cell * right + cell - 1, cell * y, 7);
    for (int x = std::max(left, 1); x <= right; ++x)
        gridCanvas.line(cell * x, cell * top, cell * x, cell * bottom + cell - 1, 7);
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
