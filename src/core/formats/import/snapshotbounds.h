#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rastrel {

// Snapshots as libspectrum is to be given them: only the memory the readers look at, every
// page checked here to unpack to exactly its 16384 bytes (48K for an old .z80), so that no
// length a damaged file declares makes libspectrum allocate or unpack more. libspectrum's
// .z80 reader unpacks each block to whatever its run lengths say and keeps it as the page,
// and reads any number of ROM blocks and 256 levels of .slt data; its .szx reader unpacks
// the chunks of ROMs and disk interfaces with zlib without a bound. None when the file is
// damaged in a way libspectrum would refuse too, or would read only by allocating without
// bound.

// A .z80: its header, then for an old one the 48K up to its end marker, for a newer one
// the RAM pages (3..18) once each; the ROM pages and the .slt data are left out.
std::optional<std::vector<std::uint8_t>> boundedZ80(const std::vector<std::uint8_t>& bytes);

// A .szx: its header, the first register and paging chunks (ZXSTZ80R, ZXSTSPCR) and the
// first RAM page chunk (ZXSTRAMP) of each page; every other chunk is left out.
std::optional<std::vector<std::uint8_t>> boundedSzx(const std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
