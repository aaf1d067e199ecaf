#include "dialogs/qtdialogs.h"

namespace rastrel {

std::optional<std::vector<int>> QtDialogs::askNumbers(const std::string&, const std::vector<NumberField>&,
                                                      const std::string&)
{
    return std::nullopt;
}

}  // namespace rastrel
