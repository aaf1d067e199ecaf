#include "formats/export/assemblerexport.h"

#include <cstdio>

#include "formats/export/sourcenames.h"

namespace rastrel {

std::string writeAssemblerSets(const std::vector<SpectrumSet>& sets, const std::string& fileName)
{
    const std::string name = sourceIdentifier(fileName);
    std::string text = "; Rastrel: " + std::to_string(sets.size()) +
                       (sets.size() == 1 ? " set" : " sets") +
                       " of the characters 32..127, 8 bytes each, top row first, bit 7 the leftmost pixel\n";
    for (std::size_t s = 0; s < sets.size(); ++s) {
        text += name + "_set" + std::to_string(s) + ":\n";
        for (int c = 0; c < charactersPerSet; ++c) {
            text += "        defb ";
            for (int y = 0; y < glyphSize; ++y) {
                char byte[8];
                // pasmo and z80asm both read 0x as hexadecimal; z80asm refuses the # form.
                std::snprintf(byte, sizeof byte, "%s0x%02X", y ? "," : "", sets[s][c * glyphSize + y]);
                text += byte;
            }
            text += " ; " + characterComment(32 + c) + "\n";
        }
    }
    return text;
}

}  // namespace rastrel
