/*
 * Sets OT on the form passed in and shows nothing.
 */
#include "font/editor.h"
#include "ui/qtdialogs.h"

namespace rastrel {

void QtDialogs::showform2(Editor& form1)
{
    form1.OT = true;
}

}  // namespace rastrel
