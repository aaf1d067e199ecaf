#pragma once

#include <optional>

#include "font/font.h"

namespace rastrel {

// What the button of a stroke does to the cells it passes: the left sets them, the right
// clears them, any other passes without changing one.
enum class PaintButton { none, set, clear };

PaintButton paintButtonOf(int button);  // buttons 1 left, 2 right

// A cell of the grid or beyond it: a pointer dragged off the grid goes on reporting cells.
struct GridCell {
    long long x = 0;
    long long y = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The cells from left to right and top to bottom, the edges included.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CellBox&, const CellBox&) = default;
};

// One stroke on the grid, from the press to the release: its button, the cell it was last
// at, and the cells it painted that were not shown yet. It paints into the glyph it is
// given; the session records the step of the history around it.
class Stroke {
public:
    explicit Stroke(PaintButton button) : paintButton(button) {}

    // The cell under a position in grid pixels; none for no real position.
    static std::optional<GridCell> cellAt(double x, double y);

    PaintButton button() const { return paintButton; }

    // A press, the first or another button during the stroke, which takes it over: the
    // cell alone is painted. True when it was on the grid.
    bool press(PaintButton button, std::optional<GridCell> cell, Glyph& glyph);
    // The cells from the last position to this one are painted too, so a fast drag leaves
    // no gaps; with no last position the cell alone is. True when any was on the grid.
    bool moveTo(std::optional<GridCell> cell, Glyph& glyph);
    // The position is no longer known, as after a new font: the next move paints its cell alone.
    void forgetLastCell() { lastCell.reset(); }

    // The cells painted since the last call, which only those need drawing again; none
    // when nothing was painted.
    std::optional<CellBox> takePaintedCells();

private:
    bool paintLine(GridCell from, GridCell to, Glyph& glyph);
    void paintCell(int x, int y, Glyph& glyph);

    PaintButton paintButton;
    std::optional<GridCell> lastCell;
    std::optional<CellBox> painted;
};

}  // namespace rastrel
