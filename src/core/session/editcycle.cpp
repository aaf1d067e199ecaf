#include "editor.h"

#include <cmath>

namespace rastrel {

void Editor::storechar()
{
    if (view.check2())
        fontdata[curset][curchar] = editbuf;
    refreshall();
    changed = true;
}

void Editor::loadchar()
{
    if (!view.check1())
        editbuf = fontdata[curset][curchar];
    refreshedit();
}

// The Save button is the user's explicit request to store the glyph, so it commits even
// while automatic storing is off; moving to another character keeps to Check2.
void Editor::savechar()
{
    fontdata[curset][curchar] = editbuf;
    refreshall();
    changed = true;
}

void Editor::prevchar()
{
    if (curchar == 0)
        return;
    storechar();
    curchar = curchar - 1;
    loadchar();
}

void Editor::nextchar()
{
    if (curchar >= charsperset - 1)
        return;
    storechar();
    curchar = curchar + 1;
    loadchar();
}

void Editor::revertchar()
{
    editbuf = fontdata[curset][curchar];
    refreshedit();
}

void Editor::pickchar(double x, double y)
{
    // A press outside the 768 x 72 drawing area (on the frame) picks nothing, before any commit.
    if (!(x >= 0 && x < strip.width() && y >= 0 && y < strip.height()))
        return;
    const int col = static_cast<int>(std::floor(x / 24));
    const int row = static_cast<int>(std::floor(y / 24));
    storechar();
    curchar = static_cast<std::uint8_t>(32 * row + col);
    loadchar();
}

}  // namespace rastrel
