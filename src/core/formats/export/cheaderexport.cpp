/*
 * Writes the sets as C source text: a comment, the include guard, the count macro, then one
 * two-dimensional array with a braced block per set. The identifier made from the file name serves
 * the array as it is and the macros in upper case.
 */
#include "formats/export/cheaderexport.h"

#include <algorithm>
#include <cctype>

#include "formats/export/sourcenames.h"

namespace rastrel {

std::vector<std::uint8_t> writeCHeaderSets(const std::vector<SpectrumSet>& sets, const std::string& fileName)
{
    const std::string name = sourceIdentifier(fileName);
    std::string macro = name;
    // The lambda takes unsigned char because toupper is undefined for negative char values other
    // than EOF.
    std::transform(macro.begin(), macro.end(), macro.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string count = std::to_string(sets.size());
    static const CharacterLines lines = characterLines("        ", ", ", true, "/* ", " */\n");

    std::string head = "/* Rastrel: " + count + (sets.size() == 1 ? " set" : " sets") +
                       " of the characters 32..127, 8 bytes each, top row first, bit 7 the leftmost pixel. */\n";
    head += "#ifndef " + macro + "_H\n#define " + macro + "_H\n\n";
    head += "#define " + macro + "_SET_COUNT " + count + "\n\n";
    head += "static const unsigned char " + name + "_sets[" + macro + "_SET_COUNT][768] = {\n";
    const std::string tail = "};\n\n#endif\n";
    std::vector<std::uint8_t> text;
    // The 32 covers the 24 fixed characters around a set's lines and up to eight digits of its
    // number.
    text.reserve(head.size() + sets.size() * (32 + lines.text.size()) + tail.size());
    appendText(text, head);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        appendText(text, "    { /* set " + std::to_string(s) + " */\n");
        appendSetLines(text, lines, sets[s]);
        // C allows the comma after the last block, so no set needs special handling.
        appendText(text, "    },\n");
    }
    appendText(text, tail);
    return text;
}

}  // namespace rastrel
