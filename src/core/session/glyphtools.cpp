#include "glyph/transforms.h"
#include "session/editsession.h"

namespace rastrel {

// The tools change the edited glyph only; it reaches the font when it is stored.
template <class Transform>
void EditSession::transform(Transform change)
{
    beginStep();
    change(editedGlyph);
    redrawGrid();
    endStep();
}

void EditSession::invert() { transform(rastrel::invert); }
void EditSession::flipLeftRight() { transform(rastrel::flipLeftRight); }
void EditSession::flipTopBottom() { transform(rastrel::flipTopBottom); }
void EditSession::rotateLeft() { transform(rastrel::rotateLeft); }
void EditSession::rotateRight() { transform(rastrel::rotateRight); }
void EditSession::scrollUp() { transform(rastrel::scrollUp); }
void EditSession::scrollDown() { transform(rastrel::scrollDown); }
void EditSession::scrollLeft() { transform(rastrel::scrollLeft); }
void EditSession::scrollRight() { transform(rastrel::scrollRight); }

void EditSession::cut()
{
    beginStep();
    clipboard = editedGlyph;
    editedGlyph = Glyph{};
    redrawGrid();
    endStep();
}

// Nothing shown changes, so nothing is redrawn.
void EditSession::copy() { clipboard = editedGlyph; }

void EditSession::paste()
{
    beginStep();
    editedGlyph = clipboard;
    redrawGrid();
    endStep();
}

void EditSession::clearGlyph()
{
    beginStep();
    editedGlyph = Glyph{};
    redrawGrid();
    endStep();
}

}  // namespace rastrel
