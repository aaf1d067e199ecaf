#include "editor.h"

namespace rastrel {

// None of the set commands commits the edit buffer or touches changed: the refreshall at
// their end reloads editbuf from the store, which drops an uncommitted edit.

void Editor::addfont()
{
    if (lastset >= maxsets - 1)
        return;
    lastset = lastset + 1;
    curset = lastset;
    clearset(curset);  // may hold a set deleted earlier
    refreshall();
}

void Editor::delfont()
{
    if (lastset == 0) {
        dialogs.msgbox("В шрифте должен быть хотя бы один набор. Удалить его нельзя", Buttons::ok, Icon::none,
                       "Удаление");
        return;
    }
    if (dialogs.msgbox("Удалить выбранный набор шрифта?", Buttons::yesno, Icon::none, "Удаление") != Answer::yes)
        return;
    for (int s = curset; s < lastset; ++s)
        fontdata[s] = fontdata[s + 1];
    lastset = lastset - 1;
    if (curset > lastset)
        curset = lastset;
    refreshall();
}

void Editor::nextset()
{
    if (curset >= lastset)
        return;
    curset = curset + 1;
    refreshall();
}

void Editor::prevset()
{
    if (curset == 0)
        return;
    curset = curset - 1;
    refreshall();
}

}  // namespace rastrel
