/*
 * Writes the sets as assembler text: one comment line, then for each set a label numbered from 0
 * and its character lines, filled from a layout that is prepared once and reused by later calls.
 */
#include "formats/export/assemblerexport.h"

#include "formats/export/sourcenames.h"

namespace rastrel {

std::vector<std::uint8_t> writeAssemblerSets(const std::vector<SpectrumSet>& sets, const std::string& fileName)
{
    const std::string name = sourceIdentifier(fileName);
    // pasmo and z80asm both read 0x as hexadecimal; z80asm refuses the # form.
    static const CharacterLines lines = characterLines("        defb ", ",", false, " ; ", "\n");
    const std::string head = "; Rastrel: " + std::to_string(sets.size()) + (sets.size() == 1 ? " set" : " sets") +
                             " of the characters 32..127, 8 bytes each, top row first, bit 7 the leftmost pixel\n";
    std::vector<std::uint8_t> text;
    // The 16 covers "_set", ":", the line end and a set number of up to ten digits.
    text.reserve(head.size() + sets.size() * (name.size() + 16 + lines.text.size()));
    appendText(text, head);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        appendText(text, name + "_set" + std::to_string(s) + ":\n");
        appendSetLines(text, lines, sets[s]);
    }
    return text;
}

}  // namespace rastrel
