#include "formats/export/assemblerexport.h"

#include "formats/export/sourcenames.h"

namespace rastrel {

std::string writeAssemblerSets(const std::vector<SpectrumSet>& sets, const std::string& fileName)
{
    const std::string name = sourceIdentifier(fileName);
    std::string text = "; Rastrel: " + std::to_string(sets.size()) +
                       (sets.size() == 1 ? " set" : " sets") +
                       " of the characters 32..127, 8 bytes each, top row first, bit 7 the leftmost pixel\n";
    // About 70 characters to a glyph's line.
    text.reserve(text.size() + sets.size() * (charactersPerSet * 72 + 16));
    for (std::size_t s = 0; s < sets.size(); ++s) {
        text += name + "_set" + std::to_string(s) + ":\n";
        for (int c = 0; c < charactersPerSet; ++c) {
            text += "        defb ";
            // pasmo and z80asm both read 0x as hexadecimal; z80asm refuses the # form.
            for (int y = 0; y < glyphSize; ++y) {
                if (y)
                    text += ',';
                appendHexByte(text, sets[s][c * glyphSize + y]);
            }
            text += " ; ";
            text += characterComment(32 + c);
            text += '\n';
        }
    }
    return text;
}

}  // namespace rastrel
