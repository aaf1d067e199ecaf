#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

#include "font/font.h"
#include "render/canvas.h"

namespace rastrel {

// A cell of the grid: 0..7 across from the left, 0..7 down from the top.
struct CellPosition {
    int x = 0;
    int y = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// Two indices into the 16-colour palette: the set pixels and the clear ones.
struct Colours {
    std::uint8_t ink = 0;
    std::uint8_t paper = 15;
};

// The five colour schemes of the Palette menu, in its order.
enum class PaletteChoice { blackOnWhite, whiteOnBlack, blueOnBlack, redOnBlack, cyanOnBlue };
Colours coloursOf(PaletteChoice choice);
// The frame of the current character in the strip: bright red, or bright yellow where the
// ink or the paper is red already.
std::uint8_t markerColour(Colours colours);
// The paper of a selected character in the strip: the paper with three eighths of the marker
// colour over it, so it stands apart from the paper and from the ink in every scheme.
std::uint32_t selectedPaper(Colours colours);

// Draws the character strip and the edit grid into their canvases, which the window only shows.
class Renderer {
public:
    static constexpr int stripWidth = 768;  // 32 characters of 8 pixels, each pixel 3 x 3
    static constexpr int stripHeight = 72;  // 3 rows of characters
    static constexpr int gridSide = 256;    // 8 cells of 32 pixels
    static constexpr int stripCellSide = 24;
    static constexpr int gridCellSide = 32;

    Canvas& strip() { return stripCanvas; }
    Canvas& grid() { return gridCanvas; }

    // The 96 glyphs of a set in three rows of 32, with grey separators between the characters
    // and the current character (0..95) framed in the marker colour. The paper of the
    // selected characters is tinted with the marker colour.
    void drawStrip(const GlyphSet& set, Colours colours, int currentCharacter,
                   const std::bitset<charactersPerSet>& selected = {});
    // One glyph magnified, with grey lines between the cells, and the keyboard's cell cursor
    // when one is given: a frame two pixels wide in the marker colour, 3 to 29 pixels into its
    // cell, so it differs from the ink, the paper and the grid lines in every scheme, and
    // keeps clear of the lines, where it could pass for a thicker one.
    void drawGrid(const Glyph& glyph, Colours colours, std::optional<CellPosition> cursor = {});
    // The cells left..right, top..bottom (0..7) of drawGrid alone, the cursor among them
    // when it lies there.
    void drawGridCells(const Glyph& glyph, Colours colours, int left, int top, int right, int bottom,
                       std::optional<CellPosition> cursor = {});

private:
    Canvas stripCanvas{stripWidth, stripHeight};
    Canvas gridCanvas{gridSide, gridSide};
};

}  // namespace rastrel
