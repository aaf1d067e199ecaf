#include <cmath>

#include "session/editsession.h"

namespace rastrel {

void EditSession::pressOnGrid(int button, double x, double y)
{
    // A second button pressed during a stroke takes the stroke over.
    paintButton = button;
    paintCellAt(x, y);
}

// The stored button alone decides: painting goes on until a release, whatever the move reports.
void EditSession::moveOnGrid(double x, double y)
{
    if (paintButton != 0)
        paintCellAt(x, y);
}

void EditSession::releaseOnGrid() { paintButton = 0; }

void EditSession::paintCellAt(double x, double y)
{
    const double cellX = std::floor(x / Renderer::gridCellSide);
    const double cellY = std::floor(y / Renderer::gridCellSide);
    // Tested as doubles, before any conversion: NaN and huge positions fail here too.
    if (!(cellX >= 0 && cellX <= 7 && cellY >= 0 && cellY <= 7))
        return;
    const int column = static_cast<int>(cellX), row = static_cast<int>(cellY);
    auto& cell = editedGlyph[column][row];
    if (paintButton == 1)
        cell = 1;
    else if (paintButton == 2)
        cell = 0;
    redrawGridCell(column, row);
}

}  // namespace rastrel
