/*
 * Joins the bytes of the sets unchanged into one block, reserved in full beforehand; no sets give
 * an empty result.
 */
#include "formats/export/rawexport.h"

namespace rastrel {

std::vector<std::uint8_t> writeRawSets(const std::vector<SpectrumSet>& sets)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(sets.size() * spectrumSetBytes);
    for (const SpectrumSet& set : sets)
        bytes.insert(bytes.end(), set.begin(), set.end());
    return bytes;
}

}  // namespace rastrel
