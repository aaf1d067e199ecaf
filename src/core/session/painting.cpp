#include "editor.h"

#include <cmath>

namespace rastrel {

void Editor::gridmousedown(int button, double x, double y)
{
    // A second button pressed during a drag takes the drag over.
    mbutton = static_cast<std::uint8_t>(button);
    paintcell(x, y);
}

// The stored button alone decides: painting goes on until a release, whatever the move reports.
void Editor::gridmousemove(double x, double y)
{
    if (mbutton != 0)
        paintcell(x, y);
}

void Editor::gridmouseup() { mbutton = 0; }

void Editor::paintcell(double x, double y)
{
    const double cx = std::floor(x / 32);
    const double cy = std::floor(y / 32);
    // Tested as doubles, before any conversion: NaN and huge positions fail here too.
    if (!(cx >= 0 && cx <= 7 && cy >= 0 && cy <= 7))
        return;
    auto& cell = editbuf[static_cast<int>(cx)][static_cast<int>(cy)];
    if (mbutton == 1)
        cell = 1;
    else if (mbutton == 2)
        cell = 0;
    refreshedit();
}

}  // namespace rastrel
