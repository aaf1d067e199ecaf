/*
 * Returns a value-initialized DialogResult at once, ignoring its arguments and showing no dialog.
 */
#include "ui/qtdialogs.h"

namespace rastrel {

DialogResult QtDialogs::filedialog(int, const std::string&, const FilterTable&, const std::string&)
{
    return {};
}

}  // namespace rastrel
