#include "editor.h"

namespace rastrel {

Editor::Editor(View& view, Dialogs& dialogs, Files& files) : view(view), dialogs(dialogs), files(files) {}

void Editor::load()
{
    changed = false;
    fontfile = "*";
    newfont();
}

// Leaves changed and fontfile to the callers, and the sets above set 0 as they are:
// nothing shows them, and every way of bringing a set into use fills it first.
void Editor::newfont()
{
    resetfont();
    refreshall();
}

void Editor::resetfont()
{
    curset = 0;
    lastset = 0;
    clearset(0);
    paper = 15;
    ink = 0;
    curchar = 1;
}

void Editor::clearset(int set)
{
    for (Glyph& glyph : fontdata[set])
        glyph = Glyph{};
}

}  // namespace rastrel
