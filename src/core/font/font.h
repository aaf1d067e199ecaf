#pragma once

#include <array>
#include <cstdint>

namespace rastrel {

constexpr int maxsets = 64;
constexpr int charsperset = 96;  // codes 32..127
constexpr int glyphside = 8;

// One glyph, indexed [x][y]: x the column from the left, y the row from the top.
// A byte is 0 (clear) or 1 (set); a font file may bring in any other value.
using Glyph = std::array<std::array<std::uint8_t, glyphside>, glyphside>;

// The pixel store, indexed [set][character][x][y]. 393,216 bytes: keep it on the heap.
using FontData = std::array<std::array<Glyph, charsperset>, maxsets>;

}  // namespace rastrel
