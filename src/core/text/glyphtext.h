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

// The glyphs as text: per glyph 8 lines, the rows from top to bottom, of 8 characters, '#' for
// ink (any value but 0) and '.' for paper, each line ending in '\n'; a blank line between
// glyphs. No glyphs is the empty text.
std::string glyphsAsText(const std::vector<Glyph>& glyphs);
// Text drawn as glyphs, read back: the glyphs, none when the text does not read as glyphs.
// - Ink is any of '#', 'X', 'x', '1' and '█' (U+2588), paper any of '.', '0' and space; the
//   alphabets may be mixed anywhere in one text. Any other character (a tab inside a line,
//   any other non-ASCII character) means the text is not glyphs.
// - Lines end in '\n' or "\r\n"; the last line needs no end. Trailing spaces, tabs and
//   '\r' of a line are dropped, and a line then longer than 8 characters is not glyphs.
// - Text laid out as glyphsAsText lays it out (8 lines a glyph, an empty line between
//   glyphs and perhaps after the last) is read line for line, so empty lines, as an editor
//   leaves the clear rows of the '█'/space form, are rows of paper wherever they are.
// - Other text: before a glyph, empty lines and lines of only whitespace are skipped; the
//   glyph is then the next 8 lines. A line shorter than 8 characters is padded with paper,
//   an empty line is a row of paper, and a last glyph of fewer than 8 lines is padded with
//   rows of paper. So there a glyph's clear rows at the top, drawn as blank lines, are
//   taken for the space before it and the glyph comes in moved up.
// - A text of no glyph, of more than maxClipboardGlyphs glyphs, or longer than
//   maxGlyphTextBytes is not glyphs.
std::optional<std::vector<Glyph>> glyphsFromText(std::string_view text);
// The longest text that is read as glyphs; maxClipboardGlyphs drawn with '█' take under 20 KiB.
inline constexpr std::size_t maxGlyphTextBytes = 64 * 1024;
// The glyphs in Rastrel's own type, and back: 64 bytes per glyph, the cells column by column
// ([x][y]), every value kept as it is; none when the bytes are not 1..maxClipboardGlyphs
// such glyphs.
std::string glyphsAsData(const std::vector<Glyph>& glyphs);
std::optional<std::vector<Glyph>> glyphsFromData(std::string_view data);

// Puts the glyphs on the clipboard in both forms.
void putGlyphsOnClipboard(SystemClipboard& clipboard, const std::vector<Glyph>& glyphs);
// The glyphs on the clipboard: its data of Rastrel's own type first, else its text when that
// reads as glyphs; empty when it holds neither.
std::vector<Glyph> glyphsOnClipboard(const SystemClipboard& clipboard);

}  // namespace rastrel
