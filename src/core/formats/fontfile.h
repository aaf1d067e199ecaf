#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "font/font.h"

namespace rastrel {

// The font file: one byte lastset (0..63), then one byte per pixel, set by set, character
// by character, column by column, the row varying fastest. No signature, no checksum.

constexpr std::size_t setbytes = std::size_t{charsperset} * glyphside * glyphside;  // 6144
constexpr std::size_t maxfontbytes = 1 + setbytes * maxsets;                        // 393,217

constexpr std::size_t fontbytes(int lastset) { return 1 + setbytes * static_cast<std::size_t>(lastset + 1); }

std::vector<std::uint8_t> encodefont(const FontData& fontdata, std::uint8_t lastset);

// True when the bytes hold a font: a first byte 0..63 and at least as many bytes as it
// announces. Bytes beyond that are ignored.
bool isfont(const std::vector<std::uint8_t>& bytes);

// Copies sets 0..bytes[0] into fontdata, as they are; only for bytes that pass isfont.
void decodefont(const std::vector<std::uint8_t>& bytes, FontData& fontdata);

}  // namespace rastrel
