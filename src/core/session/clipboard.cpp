#include "editor.h"

namespace rastrel {

// The clipboard holds one glyph for the whole run; only cut and copy write it.

void Editor::cut()
{
    clipbuf = editbuf;
    editbuf = Glyph{};
    refreshedit();
}

// Nothing shown changes, so nothing is redrawn.
void Editor::copy() { clipbuf = editbuf; }

void Editor::pastechar()
{
    editbuf = clipbuf;
    refreshedit();
}

void Editor::deletechar()
{
    editbuf = Glyph{};
    refreshedit();
}

}  // namespace rastrel
