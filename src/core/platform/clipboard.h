#pragma once

#include <optional>
#include <string>

namespace rastrel {

// The system's clipboard, shared with every other program: what the editor puts on it and
// reads back. Rastrel's glyphs travel in a type of its own and as plain text.
class SystemClipboard {
public:
    virtual ~SystemClipboard() = default;
    // Replaces what the clipboard holds by the glyph data, in Rastrel's own type, and the
    // same glyphs as text (UTF-8).
    virtual void put(const std::string& glyphData, const std::string& text) = 0;
    // What the clipboard holds in Rastrel's own type, none when it holds no such data.
    virtual std::optional<std::string> glyphData() const = 0;
    // The clipboard's plain text (UTF-8), none when it holds no text.
    virtual std::optional<std::string> text() const = 0;
};

}  // namespace rastrel
