#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/import/importresult.h"

namespace rastrel {

// The sets on a tape (.tap, .tzx, .pzx, .csw, also compressed), read through libspectrum:
// every data block whose contents, without the flag and the checksum bytes,
// are 768 × n bytes long, in the order the blocks are stored (loops and jumps are not
// followed), up to 64 sets in all. Blocks kept as bytes are taken as they are; blocks kept
// as pulses (.csw, direct recordings) are decoded with the ROM loader's timings. fileName
// (its extension) helps libspectrum tell formats without a signature apart.
ImportResult readTapeSets(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

// True when bytes are a .tap image: a chain of blocks, each a 2-byte little-endian length
// and that many bytes, covering the file exactly, every block at least a flag and a
// checksum long and its bytes XOR-ing to 0. A raw font is practically never one.
bool isTapImage(const std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
