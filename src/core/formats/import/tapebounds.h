#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rastrel {

// What a tape file may make libspectrum hold. libspectrum reads a whole tape into memory
// before anything can be asked of it and allocates what the file declares: a block for every
// block (a .tzx block may be one byte long), tables of pulses twice or six times as long as
// their bytes, an unpacked recording as large as zlib makes it. So the files are measured
// here first, by their own layouts, and a tape that would cost more than this is refused
// before libspectrum sees it. Far more than a tape of 64 sets at any speed needs (a whole
// 128K game is a few hundred kilobytes), far less than would stall the program.
constexpr std::size_t maxTapeCost = std::size_t{16} << 20;

// A tape as libspectrum is to be given it, or the reason it is not.
struct BoundedTape {
    std::span<const std::uint8_t> bytes;  // the file itself, or rewritten
    std::vector<std::uint8_t> rewritten;
    std::string error;  // a Russian sentence; empty when bytes are to be read
};

// A .tzx whose blocks all have the lengths the format gives them, covering the file exactly,
// of block types libspectrum reads, whose generalised data holds the symbols it declares,
// and within maxTapeCost: the file itself. Otherwise the reason.
BoundedTape boundedTzx(const std::vector<std::uint8_t>& bytes);

// A .pzx with only what the readers use: its header block without the information strings,
// then the pulse, data and pause blocks, within maxTapeCost.
BoundedTape boundedPzx(const std::vector<std::uint8_t>& bytes);

// A .csw (version 1 or 2) with its pulses stored plainly: a version 2 recording packed with
// zlib is unpacked here, its output bounded by maxTapeCost, so that libspectrum never unpacks
// it; the header's extension, which libspectrum 1.5 misreads, is dropped.
BoundedTape boundedCsw(const std::vector<std::uint8_t>& bytes);

// The message for a tape over maxTapeCost.
std::string tapeTooLargeMessage();

}  // namespace rastrel
