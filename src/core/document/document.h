#pragma once

#include <cstdint>
#include <memory>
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

    // The font as it was last saved or opened (or made new) is the font as it is now.
    void markSaved();
    // The same, given the bytes of a font file that hold the font as it is now (the file just
    // opened or written; see fontFileHolds): they are kept as they are, shared, not copied.
    void markSaved(std::shared_ptr<const std::vector<std::uint8_t>> fontFile);
    bool fontDiffersFromSaved() const;

private:
    // The font last saved, in the bytes of its font file.
    std::shared_ptr<const std::vector<std::uint8_t>> savedFile;
    // The bytes markSaved made itself, which it may write again once no one else holds them.
    std::shared_ptr<std::vector<std::uint8_t>> ownCopy;
};

}  // namespace rastrel
