#include "platform/dialogs.h"
#include "session/editsession.h"

namespace rastrel {

// None of the set commands stores the edited glyph or marks the document modified: the
// redrawAll at their end reloads the edited glyph from the font, which drops an unstored edit.
void EditSession::addSet()
{
    if (!font.addSet())
        return;
    currentSet = font.lastSet();
    redrawAll();
}

void EditSession::deleteSet()
{
    if (font.setCount() == 1) {
        dialogs.showMessage("В шрифте должен быть хотя бы один набор. Удалить его нельзя", Buttons::ok, Icon::none,
                            "Удаление");
        return;
    }
    if (dialogs.showMessage("Удалить выбранный набор шрифта?", Buttons::yesNo, Icon::none, "Удаление") != Answer::yes)
        return;
    font.removeSet(currentSet);
    if (currentSet > font.lastSet())
        currentSet = font.lastSet();
    redrawAll();
}

void EditSession::nextSet()
{
    if (currentSet >= font.lastSet())
        return;
    currentSet = currentSet + 1;
    redrawAll();
}

void EditSession::previousSet()
{
    if (currentSet == 0)
        return;
    currentSet = currentSet - 1;
    redrawAll();
}

}  // namespace rastrel
