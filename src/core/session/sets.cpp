#include "platform/dialogs.h"
#include "session/editsession.h"

namespace rastrel {

// None of the set commands stores the edited glyph or marks the document modified: the
// redrawAll at their end reloads the edited glyph from the font, which drops an unstored edit.
void EditSession::addSet() { replaceSets(font.setCount(), 0, {GlyphSet{}}, false); }

void EditSession::deleteSet()
{
    if (font.setCount() == 1) {
        dialogs.showMessage("В шрифте должен быть хотя бы один набор. Удалить его нельзя", Buttons::ok, Icon::none,
                            "Удаление");
        return;
    }
    if (dialogs.showMessage("Удалить выбранный набор шрифта?", Buttons::yesNo, Icon::none, "Удаление") != Answer::yes)
        return;
    replaceSets(currentSet, 1, {}, false);
}

void EditSession::nextSet()
{
    if (currentSet >= font.lastSet())
        return;
    beginStep();
    currentSet = currentSet + 1;
    redrawAll();
    endStep();
}

void EditSession::previousSet()
{
    if (currentSet == 0)
        return;
    beginStep();
    currentSet = currentSet - 1;
    redrawAll();
    endStep();
}

}  // namespace rastrel
