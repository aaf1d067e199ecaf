#pragma once

#include <cstdint>
#include <vector>

#include "formats/import/importresult.h"

namespace rastrel {

// A file of sets as the Spectrum keeps them, 768 bytes each (.ch8, .bin), optionally behind
// the 128-byte header the +3 puts on its disk files.
ImportResult readRawSets(const std::vector<std::uint8_t>& bytes);

// True when the bytes start with the +3DOS signature "PLUS3DOS".
bool hasPlus3Header(const std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
