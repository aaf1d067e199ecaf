#pragma once

#include <cstdint>
#include <vector>

#include "formats/eightbitcharsets.h"

namespace rastrel {

// One set as a charset of the machine, each code 32..127 at the place eightbitcharsets.h
// gives it and every other character blank; but the Commodore 64's reversed characters,
// 128..255, are each the inverse of the one 128 below (a blank one solid), as on the C64
// itself, so that its reversed text shows the font too. withAddress puts the .64c file's
// load address, $3000, in front of a Commodore charset.
std::vector<std::uint8_t> writeEightBitSet(const SpectrumSet& set, EightBitMachine machine, bool withAddress = false);

}  // namespace rastrel
