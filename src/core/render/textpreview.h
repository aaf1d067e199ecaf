#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "font/font.h"
#include "render/canvas.h"
#include "render/renderer.h"
#include "render/spectrumpalette.h"

namespace rastrel {

// The Spectrum's screen is 32 characters, 256 pixels, wide.
constexpr int previewColumns = 32;
constexpr int previewWidth = previewColumns * glyphSize;
// The longest text the preview window takes: a full screen, 24 rows of 32 characters.
constexpr int previewMaxCharacters = 24 * previewColumns;

// The sample text the preview window starts with: a pangram, digits and punctuation,
// then every character 32..127 in order.
std::string defaultPreviewText();

// How typed text becomes character codes: ASCII prints the code points 32..127 as they
// are; KOI-7 prints Cyrillic through the codes where the Russian fonts keep it (koi7.h).
enum class CodePage { ascii, koi7 };

// A text as the preview prints it: each character as 0..95, the code less 32, with every
// code point the code page has no code for replaced by "?".
// The rows wrap as the ROM's PRINT wraps them: characters fill the 32 columns and go on at
// the start of the next row, a word split where it falls; a newline ends the row, the rest
// of it left blank (paper), except right after a character that filled the row, where the
// PRINT position has moved on already.
struct PreviewText {
    // A cell a newline left blank: paper, whatever the space looks like.
    static constexpr std::uint8_t blankCell = 0xFF;

    std::vector<std::uint8_t> characters;  // rows of 32 laid end to end, the last one shorter
    int replaced = 0;                      // code points that became "?"

    // Rows of 32 characters; an empty text still takes one (empty) row.
    int rows() const;
};

// Counts code points, not bytes: a malformed UTF-8 sequence is one replaced character for
// each maximal part of it, as a UTF-8 decoder shows one U+FFFD for each.
PreviewText decodePreviewText(std::string_view utf8, CodePage codePage = CodePage::ascii);

// The sample texts of the preview window, in its order; ownText is what the user types.
enum class PreviewSample { englishPangram, russianPangram, digitsAndPunctuation, allCharacters, ownText };
constexpr int previewSampleCount = 5;

// The text of a sample (ownText has none: ""), as UTF-8. allCharacters prints every code
// 32..127 in order in either code page: in KOI-7 its letters are the Cyrillic ones.
std::string previewSampleText(PreviewSample sample, CodePage codePage);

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

// The band of border around the text area, in Spectrum pixels: 16 on each side.
constexpr int previewBorder = 16;

// Prints the text as drawTextPreview does, in the Spectrum's colours (spectrumpalette.h),
// inside a border of previewBorder * scale pixels on every side: the canvas is
// (256 + 32) * scale x (rows * 8 + 32) * scale pixels.
void drawSpectrumPreview(Canvas& canvas, const PreviewText& text, const GlyphTable& glyphs, SpectrumColours colours,
                         int scale);

}  // namespace rastrel
