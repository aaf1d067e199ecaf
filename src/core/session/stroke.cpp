#include "session/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/renderer.h"

namespace rastrel {

namespace {

// No pointer reports a position this many cells from the grid; it draws no line (and with
// the cells bounded so, the arithmetic of a line cannot overflow).
constexpr double farthestCell = 1 << 20;

}  // namespace

PaintButton paintButtonOf(int button)
{
    switch (button) {
    case 1: return PaintButton::set;
    case 2: return PaintButton::clear;
    default: return PaintButton::none;
    }
}

std::optional<GridCell> Stroke::cellAt(double x, double y)
{
    const double cellX = std::floor(x / Renderer::gridCellSide);
    const double cellY = std::floor(y / Renderer::gridCellSide);
    // Written so that NaN fails too.
    if (!(std::abs(cellX) <= farthestCell && std::abs(cellY) <= farthestCell))
        return std::nullopt;
    return GridCell{static_cast<long long>(cellX), static_cast<long long>(cellY)};
}

bool Stroke::press(PaintButton button, std::optional<GridCell> cell, Glyph& glyph)
{
    paintButton = button;
    lastCell = cell;
    return cell && paintLine(*cell, *cell, glyph);
}

bool Stroke::moveTo(std::optional<GridCell> cell, Glyph& glyph)
{
    const bool paintedAny = cell && paintLine(lastCell.value_or(*cell), *cell, glyph);
    lastCell = cell;
    return paintedAny;
}

std::optional<CellBox> Stroke::takePaintedCells()
{
    std::optional<CellBox> cells;
    cells.swap(painted);
    return cells;
}

void Stroke::paintCell(int x, int y, Glyph& glyph)
{
    if (painted)
        *painted = {std::min(painted->left, x), std::min(painted->top, y), std::max(painted->right, x),
                    std::max(painted->bottom, y)};
    else
        painted = CellBox{x, y, x, y};
    auto& cell = glyph[x][y];
    if (paintButton == PaintButton::set)
        cell = 1;
    else if (paintButton == PaintButton::clear)
        cell = 0;
}

// The cells of the Bresenham line after `from` up to and including `to` (or `to` alone when
// they are one cell), as far as they lie on the grid. Along the longer axis the line takes
// one cell a step, so only the steps whose coordinate on that axis is 0..7 can paint: at
// most eight, however far the ends lie. The other coordinate of step i is
// i * minor / major rounded half up. True when any cell was on the grid.
bool Stroke::paintLine(GridCell from, GridCell to, Glyph& glyph)
{
    const long long dx = to.x - from.x;
    const long long dy = to.y - from.y;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long major = alongX ? std::llabs(dx) : std::llabs(dy);
    const long long minor = alongX ? std::llabs(dy) : std::llabs(dx);
    const long long majorStart = alongX ? from.x : from.y;
    const long long minorStart = alongX ? from.y : from.x;
    const long long majorSign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;

    long long first = majorSign > 0 ? -majorStart : majorStart - (glyphSize - 1);
    long long last = majorSign > 0 ? (glyphSize - 1) - majorStart : majorStart;
    first = std::max(first, major == 0 ? 0LL : 1LL);
    last = std::min(last, major);
    bool paintedAny = false;
    for (long long i = first; i <= last; ++i) {
        const long long along = majorStart + majorSign * i;
        const long long across = minorStart + minorSign * (major == 0 ? 0 : (2 * i * minor + major) / (2 * major));
        const long long x = alongX ? along : across;
        const long long y = alongX ? across : along;
        if (x < 0 || x >= glyphSize || y < 0 || y >= glyphSize)
            continue;
        paintCell(static_cast<int>(x), static_cast<int>(y), glyph);
        paintedAny = true;
    }
    return paintedAny;
}

}  // namespace rastrel
