#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/font.h"

namespace rastrel {

class SystemClipboard;

// Rastrel's own clipboard type: the glyphs' bytes as they are.
inline constexpr char glyphDataType[] = "application/x-rastrel-glyphs";
// The most glyphs the clipboard carries: one whole set.
inline constexpr std::size_t maxClipboardGlyphs = charactersPerSet;

// The glyphs as text: 8 lines of '#' (ink) and '.' (paper) per glyph, a blank line between glyphs.
std::string glyphsAsText(const std::vector<Glyph>& glyphs);
// Text that reads as glyphs (see glyphsAsText; also 'X'/'.', '1'/'0' or '█'/space): the
// glyphs, none when it does not read as glyphs.
std::optional<std::vector<Glyph>> glyphsFromText(std::string_view text);
// The glyphs in Rastrel's own type, and back; none when the bytes are not such data.
std::string glyphsAsData(const std::vector<Glyph>& glyphs);
std::optional<std::vector<Glyph>> glyphsFromData(std::string_view data);

// Puts the glyphs on the clipboard in both forms.
void putGlyphsOnClipboard(SystemClipboard& clipboard, const std::vector<Glyph>& glyphs);
// The glyphs on the clipboard: its data of Rastrel's own type first, else its text when that
// reads as glyphs; empty when it holds neither.
std::vector<Glyph> glyphsOnClipboard(const SystemClipboard& clipboard);

}  // namespace rastrel
