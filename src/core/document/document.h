#pragma once

#include <optional>
#include <string>

#include "document/watched.h"
#include "font/font.h"

namespace rastrel {

// The font the user works on, the file it belongs to, and whether it has unsaved work.
// The file and the mark are watched, so the window's title follows every change of them.
struct Document {
    Font font;
    Watched<std::optional<std::string>> filePath;  // none until the font is saved or opened
    Watched<bool> modified = false;
};

}  // namespace rastrel
