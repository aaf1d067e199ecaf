#pragma once

#include <string>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// Z80 assembler source (.asm) that assembles to the raw bytes of the sets with pasmo and
// z80asm alike: a comment line naming the program, the count of sets and the characters; a
// label NAME_setN per set, NAME made by sourceIdentifier from fileName; one defb line of 8
// bytes per character with a comment naming it. Plain ASCII, lines ending in "\n".
std::vector<std::uint8_t> writeAssemblerSets(const std::vector<SpectrumSet>& sets, const std::string& fileName);

}  // namespace rastrel
