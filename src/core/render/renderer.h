#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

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

// A box of canvas pixels, both corners included.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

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
    // Only what differs from the strip drawn last is drawn again: the cells of the characters
    // whose glyph or selection changed, and of the current character before and after.
    void drawStrip(const GlyphSet& set, Colours colours, int currentCharacter,
                   const std::bitset<charactersPerSet>& selected = {});
    // The parts of the strip canvas the last drawStrip changed, the rest being as it was:
    // a character's cell with its frame (25 pixels square, less at the strip's right and
    // bottom edges) for each character drawn again, or the whole strip; none when nothing
    // changed.
    const std::vector<PixelBox>& stripChanges() const { return changedStrip; }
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
    void drawWholeStrip(const GlyphSet& set, Colours colours, const std::bitset<charactersPerSet>& selected);
    // One character's cell: its glyph, and the separators within its frame.
    void drawStripCell(const GlyphSet& set, Colours colours, const std::bitset<charactersPerSet>& selected,
                       int character);
    void drawStripMarker(Colours colours, int currentCharacter);

    Canvas stripCanvas{stripWidth, stripHeight};
    // What the strip canvas shows, once drawn.
    struct DrawnStrip {
        GlyphSet set;
        Colours colours;
        int current = 0;
        std::bitset<charactersPerSet> selected;
    };
    std::optional<DrawnStrip> drawnStrip;
    std::vector<PixelBox> changedStrip;
    Canvas gridCanvas{gridSide, gridSide};
};

}  // namespace rastrel
