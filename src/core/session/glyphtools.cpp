#include "glyph/transforms.h"
#include "platform/editorview.h"
#include "session/editsession.h"

namespace rastrel {

// The tools change the edited glyph only; it reaches the font when it is stored.
template <class Transform>
void EditSession::transform(Transform change)
{
    beginStep();
    change(glyphOnGrid);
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
    transform([this](Glyph& glyph) {
        clipboardGlyph = glyph;
        glyph = Glyph{};
    });
    view.showPasteAvailability(true);
}

// Nothing drawn changes, so nothing is redrawn.
void EditSession::copy()
{
    clipboardGlyph = glyphOnGrid;
    view.showPasteAvailability(true);
}

void EditSession::paste()
{
    if (clipboardGlyph)
        transform([this](Glyph& glyph) { glyph = *clipboardGlyph; });
}

void EditSession::clearGlyph() { transform([](Glyph& glyph) { glyph = Glyph{}; }); }

void EditSession::revertGlyph()
{
    transform([this](Glyph& glyph) { glyph = font.glyph(current.set, current.character); });
}

}  // namespace rastrel
