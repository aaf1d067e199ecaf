/*
 * Adds, deletes and steps through the sets of a font. Adding and deleting both go through
 * replaceSets, which takes a position, how many sets to drop there and the sets to put in;
 * stepping goes through moveTo and keeps the current character.
 */
#include "platform/dialogs.h"
#include "session/editsession.h"

namespace rastrel {

void EditSession::addSet() { replaceSets(font.setCount(), 0, {GlyphSet{}}); }

void EditSession::deleteSet()
{
    // Checked before the question, so nobody is asked to confirm a deletion that will be refused.
    if (font.setCount() == 1) {
        dialogs.showMessage("В шрифте должен быть хотя бы один набор. Удалить его нельзя", Buttons::ok, Icon::none,
                            "Удаление");
        return;
    }
    if (dialogs.showMessage("Удалить выбранный набор шрифта?", Buttons::yesNo, Icon::none, "Удаление") != Answer::yes)
        return;
    replaceSets(current.set, 1, {});
}

void EditSession::nextSet()
{
    if (current.set >= font.lastSet())
        return;
    moveTo([this] { return EditPlace{current.set + 1, current.character}; });
}

void EditSession::previousSet()
{
    if (current.set == 0)
        return;
    moveTo([this] { return EditPlace{current.set - 1, current.character}; });
}

}  // namespace rastrel
