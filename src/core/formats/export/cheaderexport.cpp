#include "formats/export/cheaderexport.h"

#include <algorithm>
#include <cctype>

#include "formats/export/sourcenames.h"

namespace rastrel {

std::string writeCHeaderSets(const std::vector<SpectrumSet>& sets, const std::string& fileName)
{
    const std::string name = sourceIdentifier(fileName);
    std::string macro = name;
    std::transform(macro.begin(), macro.end(), macro.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string count = std::to_string(sets.size());

    std::string text = "/* Rastrel: " + count + (sets.size() == 1 ? " set" : " sets") +
                       " of the characters 32..127, 8 bytes each, top row first, bit 7 the leftmost pixel. */\n";
    text += "#ifndef " + macro + "_H\n#define " + macro + "_H\n\n";
    text += "#define " + macro + "_SET_COUNT " + count + "\n\n";
    text += "static const unsigned char " + name + "_sets[" + macro + "_SET_COUNT][768] = {\n";
    // About 70 characters to a glyph's line.
    text.reserve(text.size() + sets.size() * (charactersPerSet * 72 + 32) + 32);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        text += "    { /* set " + std::to_string(s) + " */\n";
        for (int c = 0; c < charactersPerSet; ++c) {
            text += "        ";
            for (int y = 0; y < glyphSize; ++y) {
                appendHexByte(text, sets[s][c * glyphSize + y]);
                text += ", ";
            }
            text += "/* ";
            text += characterComment(32 + c);
            text += " */\n";
        }
        text += "    },\n";
    }
    text += "};\n\n#endif\n";
    return text;
}

}  // namespace rastrel
