#pragma once

#include <optional>
#include <string>

#include "font/font.h"

namespace rastrel {

// The font the user works on, the file it belongs to, and whether it has unsaved work.
struct Document {
    Font font;
    std::optional<std::string> filePath;  // none until the font is saved or opened
    bool modified = false;
};

}  // namespace rastrel
