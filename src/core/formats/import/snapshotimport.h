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
// A .szx is told by its signature, a .sna by its size, anything else is read as a .z80; a
// compressed file is refused. What libspectrum reads is cut down first (snapshotbounds.h).
ImportResult readSnapshotSets(const std::vector<std::uint8_t>& bytes);

// The sizes of a .sna file: 48K, and 128K with or without the duplicated bank.
bool hasSnaSize(std::size_t size);

}  // namespace rastrel
