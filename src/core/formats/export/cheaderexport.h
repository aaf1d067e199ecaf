#pragma once

#include <string>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// A C header (.h) holding the raw bytes of the sets, for gcc and sdcc -mz80 alike: an
// include guard NAME_H, the count NAME_SET_COUNT and one array
// static const unsigned char NAME_sets[NAME_SET_COUNT][768], NAME made by sourceIdentifier
// from fileName (upper case in the macros). Static, so that more than one source file may
// include it; one array, so a program can pick a set by its number. One line of 8 bytes per
// character with a comment naming it. Plain ASCII, lines ending in "\n".
std::vector<std::uint8_t> writeCHeaderSets(const std::vector<SpectrumSet>& sets, const std::string& fileName);

}  // namespace rastrel
