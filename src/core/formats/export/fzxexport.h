#pragma once

#include <cstdint>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// How the glyphs of an FZX font are spaced.
enum class FzxSpacing {
    // Every glyph 8 wide, its blank columns kept, as the Spectrum prints: tracking 0.
    fixed,
    // Each glyph as wide as its ink, from the leftmost inked column to the rightmost (the
    // blank columns on its left and right dropped), the tracking added between glyphs; a
    // glyph without ink, the space among them, is fzxBlankWidth blank columns.
    proportional,
};

inline constexpr int fzxBlankWidth = 4;
// The tracking of a proportional font unless another is asked for: one blank column.
inline constexpr int fzxDefaultTracking = 1;
inline constexpr int fzxMaxTracking = 8;

// One set as an FZX font of height 8 and the codes 32..127: each glyph's shift is its blank
// rows on top and its rows run to its last inked row (a blank glyph has none); the kern is
// 0. The tracking byte is the given one for the proportional font (0..fzxMaxTracking), 0
// for the fixed.
std::vector<std::uint8_t> writeFzxSet(const SpectrumSet& set, FzxSpacing spacing, int tracking = fzxDefaultTracking);

}  // namespace rastrel
