#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/watched.h"
#include "font/font.h"

namespace rastrel {

// The font the user works on, the file it belongs to, and whether it has unsaved work.
// The file and the mark are watched, so the window's title follows every change of them.
struct Document {
    Font font;
    Watched<std::optional<std::string>> filePath;  // none until the font is saved or opened
    // Whether there is unsaved work, as the editing session last showed it: the session
    // alone writes it (EditSession::showUnsavedWork), from the font and the glyph on the grid.
    Watched<bool> modified = false;

    // The font as it was last saved or opened (or made new).
    void markSaved();
    bool fontDiffersFromSaved() const;

private:
    std::vector<GlyphSet> savedSets;
};

}  // namespace rastrel
