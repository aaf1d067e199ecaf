#pragma once

#include <cstdint>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// The sets as the Spectrum keeps them (.ch8, .bin): 768 bytes each, in set order.
std::vector<std::uint8_t> writeRawSets(const std::vector<SpectrumSet>& sets);

}  // namespace rastrel
