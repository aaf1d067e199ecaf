#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/import/importresult.h"

namespace rastrel {

// The sets on a tape: a .tzx, .pzx or .csw by its signature, read through libspectrum once
// tapebounds.h has measured it, else a chain of .tap blocks, read here; a compressed file is
// refused. Its time and memory grow with its length, within about a second and 64 MiB for
// any file up to maxImportBytes (what the tests in tests/formats/boundedimport_test.cpp hold).
// Blocks kept as bytes are taken as they are; blocks kept as pulses (.csw, direct
// recordings) are decoded with the ROM loader's timings. The blocks are counted in the order
// they are stored (loops and jumps are not followed), every header and data block, from 1.
// A block may hold sets when its contents, without the flag and the checksum bytes, are
// 768 × n bytes long, n = 1..64, unless the header just before it describes it (its length
// agrees) as a program, an array, or code loading into the screen (16384..23295, as SCREEN$
// does). One such block gives its sets; two or more are all listed in the result, and the
// sets are those of the first with a Code header, else of the first. At most 4096 sets may
// be offered by all the blocks together.
ImportResult readTapeSets(const std::vector<std::uint8_t>& bytes);

// True when bytes are a .tap image: a chain of blocks, each a 2-byte little-endian length
// and that many bytes, covering the file exactly, every block at least a flag and a
// checksum long and its bytes XOR-ing to 0. A raw font is practically never one.
bool isTapImage(const std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
