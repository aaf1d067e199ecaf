#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "font/font.h"
#include "render/canvas.h"
#include "render/renderer.h"

namespace rastrel {

// The Spectrum's screen is 32 characters, 256 pixels, wide.
constexpr int previewColumns = 32;
constexpr int previewWidth = previewColumns * glyphSize;
// The longest text the preview window takes: a full screen, 24 rows of 32 characters.
constexpr int previewMaxCharacters = 24 * previewColumns;

// The sample text the preview window starts with: a pangram, digits and punctuation,
// then every character 32..127 in order.
std::string defaultPreviewText();

// A text as the preview prints it: each character as 0..95, the code less 32, with every
// code point outside 32..127 replaced by "?".
struct PreviewText {
    std::vector<std::uint8_t> characters;
    int replaced = 0;  // code points that became "?"

    // Rows of 32 characters; an empty text still takes one (empty) row.
    int rows() const;
};

// Counts code points, not bytes: a malformed UTF-8 sequence is one replaced character for
// each maximal part of it, as a UTF-8 decoder shows one U+FFFD for each.
PreviewText decodePreviewText(std::string_view utf8);

// The 96 glyphs to print with, in character order.
using GlyphTable = std::array<const Glyph*, charactersPerSet>;

// The set's glyphs, with `edited` in place of the stored glyph of `character` (0..95), so
// the glyph on the grid shows in context before it is stored.
GlyphTable glyphsWithEdited(const GlyphSet& set, int character, const Glyph& edited);

// Prints the text in rows of 32 characters, 256 x 8 pixels a row at 1x, each glyph pixel a
// scale x scale square (scale at least 1) in the ink or the paper; cells after the end of
// the text are paper. The canvas is first made 256 * scale x rows * 8 * scale pixels,
// reallocated only when that size differs from what it has.
void drawTextPreview(Canvas& canvas, const PreviewText& text, const GlyphTable& glyphs, Colours colours, int scale);

}  // namespace rastrel
