#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/editorview.h"
#include "session/editsession.h"

namespace rastrel {

namespace {

// No pointer reports a position this many cells from the grid; it draws no line (and with
// the cells bounded so, the arithmetic of a line cannot overflow).
constexpr double farthestCell = 1 << 20;

}  // namespace

std::optional<EditSession::GridCell> EditSession::cellAt(double x, double y)
{
    const double cellX = std::floor(x / Renderer::gridCellSide);
    const double cellY = std::floor(y / Renderer::gridCellSide);
    // Written so that NaN fails too.
    if (!(std::abs(cellX) <= farthestCell && std::abs(cellY) <= farthestCell))
        return std::nullopt;
    return GridCell{static_cast<long long>(cellX), static_cast<long long>(cellY)};
}

// The stroke, the step of the history, runs from the first press to the release, a second
// button taking the stroke over within it.
void EditSession::pressOnGrid(int button, double x, double y)
{
    if (!recording.stroke)
        beginStroke();
    paintButton = button;
    lastCell = cellAt(x, y);
    if (lastCell && paintLine(*lastCell, *lastCell))
        showPaintedCells();
}

// The stored button alone decides: painting goes on until a release, whatever the move reports.
// The cells between the last position and this one are painted too, so a fast drag leaves
// no gaps. With no last position the cell alone is painted.
void EditSession::moveOnGrid(double x, double y)
{
    if (paintButton == 0)
        return;
    if (!recording.stroke)
        beginStroke();
    const auto cell = cellAt(x, y);
    if (cell && paintLine(lastCell.value_or(*cell), *cell))
        showPaintedCells();
    lastCell = cell;
}

void EditSession::releaseOnGrid()
{
    paintButton = 0;
    lastCell.reset();
    closeStroke();
}

// A stroke changes a cell or two at a time: only those are drawn again and shown.
void EditSession::showPaintedCells()
{
    renderer.drawGridCells(editedGlyph, colours, paintedLeft, paintedTop, paintedRight, paintedBottom);
    view.showGridCells(paintedLeft, paintedTop, paintedRight, paintedBottom);
    showUnsavedWork();
    paintedLeft = paintedTop = glyphSize;
    paintedRight = paintedBottom = -1;
}

void EditSession::paintCell(int x, int y)
{
    paintedLeft = std::min(paintedLeft, x);
    paintedTop = std::min(paintedTop, y);
    paintedRight = std::max(paintedRight, x);
    paintedBottom = std::max(paintedBottom, y);
    auto& cell = editedGlyph[x][y];
    if (paintButton == 1)
        cell = 1;
    else if (paintButton == 2)
        cell = 0;
}

// The cells of the Bresenham line after `from` up to and including `to` (or `to` alone when
// they are one cell), as far as they lie on the grid. Along the longer axis the line takes
// one cell a step, so only the steps whose coordinate on that axis is 0..7 can paint: at
// most eight, however far the ends lie. The other coordinate of step i is
// i * minor / major rounded half up. True when any cell was on the grid.
bool EditSession::paintLine(GridCell from, GridCell to)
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
    bool painted = false;
    for (long long i = first; i <= last; ++i) {
        const long long along = majorStart + majorSign * i;
        const long long across = minorStart + minorSign * (major == 0 ? 0 : (2 * i * minor + major) / (2 * major));
        const long long x = alongX ? along : across;
        const long long y = alongX ? across : along;
        if (x < 0 || x >= glyphSize || y < 0 || y >= glyphSize)
            continue;
        paintCell(static_cast<int>(x), static_cast<int>(y));
        painted = true;
    }
    return painted;
}

}  // namespace rastrel
