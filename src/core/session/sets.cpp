#include "platform/dialogs.h"
#include "session/editsession.h"

namespace rastrel {

// None of the set commands stores the edited glyph: the redrawAll at their end reloads the
// edited glyph from the font, which drops an unstored edit. Adding and deleting a set change
// the font, so they mark it modified; a deleted set was otherwise lost at Exit without a question.
void EditSession::addSet() { replaceSets(font.setCount(), 0, {GlyphSet{}}, true); }

void EditSession::deleteSet()
{
    if (font.setCount() == 1) {
        dialogs.showMessage("В шрифте должен быть хотя бы один набор. Удалить его нельзя", Buttons::ok, Icon::none,
                            "Удаление");
        return;
    }
    if (dialogs.showMessage("Удалить выбранный набор шрифта?", Buttons::yesNo, Icon::none, "Удаление") != Answer::yes)
        return;
    replaceSets(currentSet, 1, {}, true);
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
