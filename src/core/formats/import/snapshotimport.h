#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/import/importresult.h"

namespace rastrel {

// The set a program in a snapshot (.sna, .z80, .szx; 48K and 128K) prints with: the 768
// bytes from the address in the system variable CHARS (23606, little-endian) plus 256, read
// from the RAM the snapshot's paging shows the processor. Refused when that address is in
// the ROM (the program uses the Spectrum's own font) or the set would run past 65535.
// fileName (its extension) helps libspectrum tell formats without a signature apart.
ImportResult readSnapshotSets(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

// The sizes of a .sna file: 48K, and 128K with or without the duplicated bank.
bool hasSnaSize(std::size_t size);

}  // namespace rastrel
