/*
 * Writes one set as BDF text in a single pass: the font header with its properties, a block per
 * character in code order, and the closing line. The bounding box is worked out once and used both
 * for the whole font and for each glyph, since every glyph fills the full cell.
 */
#include "formats/export/bdfexport.h"

#include <cstdio>

#include "formats/export/sourcenames.h"

namespace rastrel {

std::string writeBdfSet(const SpectrumSet& set, const std::string& fileName)
{
    const std::string family = sourceIdentifier(fileName);
    const std::string box = std::to_string(glyphSize) + " " + std::to_string(glyphSize) + " 0 -" + std::to_string(bdfDescent);
    // The 17 must equal the number of property lines up to ENDPROPERTIES, so adding or removing
    // one means changing it too. POINT_SIZE and AVERAGE_WIDTH count in tenths, hence 80 for 8.
    std::string text = "STARTFONT 2.1\n"
                       "FONT -Rastrel-" + family + "-Medium-R-Normal--8-80-72-72-C-80-ISO10646-1\n"
                       "SIZE 8 72 72\n"
                       "FONTBOUNDINGBOX " + box + "\n"
                       "STARTPROPERTIES 17\n"
                       "FOUNDRY \"Rastrel\"\n"
                       "FAMILY_NAME \"" + family + "\"\n"
                       "WEIGHT_NAME \"Medium\"\n"
                       "SLANT \"R\"\n"
                       "SETWIDTH_NAME \"Normal\"\n"
                       "ADD_STYLE_NAME \"\"\n"
                       "PIXEL_SIZE 8\n"
                       "POINT_SIZE 80\n"
                       "RESOLUTION_X 72\n"
                       "RESOLUTION_Y 72\n"
                       "SPACING \"C\"\n"
                       "AVERAGE_WIDTH 80\n"
                       "CHARSET_REGISTRY \"ISO10646\"\n"
                       "CHARSET_ENCODING \"1\"\n"
                       "FONT_ASCENT " + std::to_string(bdfAscent) + "\n"
                       "FONT_DESCENT " + std::to_string(bdfDescent) + "\n"
                       "DEFAULT_CHAR 32\n"
                       "ENDPROPERTIES\n"
                       "CHARS " + std::to_string(charactersPerSet) + "\n";
    // A glyph block takes at most 107 characters, so 120 each leaves room for the last line as
    // well.
    text.reserve(text.size() + charactersPerSet * 120);
    for (int index = 0; index < charactersPerSet; ++index) {
        const int code = firstCharacterCode + index;
        char name[8];
        // "U+0020" and its terminator take 7 of the 8 bytes.
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
        text += "STARTCHAR ";
        text += name;
        text += "\nENCODING " + std::to_string(code) + "\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX " + box + "\nBITMAP\n";
        static constexpr char digits[] = "0123456789ABCDEF";
        for (int row = 0; row < glyphSize; ++row) {
            const std::uint8_t bits = set[static_cast<std::size_t>(index * glyphSize + row)];
            // Two hex digits per row, high nibble first: 0x3C gives "3C". The array has no
            // terminator, so append needs its length.
            const char line[] = {digits[bits >> 4], digits[bits & 15], '\n'};
            text.append(line, sizeof line);
        }
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return text;
}

}  // namespace rastrel
