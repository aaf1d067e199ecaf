#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "font/font.h"

namespace rastrel {

// The font file: one byte, the index of the last set (0..63), then one byte per pixel, set
// by set, character by character, column by column, the row varying fastest. No signature,
// no checksum.
constexpr std::size_t setFileBytes = std::size_t{charactersPerSet} * glyphSize * glyphSize;  // 6144
constexpr std::size_t maxFontFileBytes = 1 + setFileBytes * maxSets;                       // 393,217
constexpr std::size_t fontFileBytes(int setCount) { return 1 + setFileBytes * static_cast<std::size_t>(setCount); }

std::vector<std::uint8_t> encodeFontFile(const Font& font);
// The same into bytes, which then hold the file alone.
void encodeFontFile(const Font& font, std::vector<std::uint8_t>& bytes);

// True when the bytes hold a font: a first byte 0..63 and at least as many bytes as it
// announces. Bytes beyond that are ignored.
bool isFontFile(const std::vector<std::uint8_t>& bytes);

// The sets the bytes hold, the glyph bytes as they are; only for bytes that pass isFontFile.
std::vector<GlyphSet> decodeFontFile(const std::vector<std::uint8_t>& bytes);

// The same straight into the font, which becomes those sets; only for bytes that pass isFontFile.
void decodeFontFile(const std::vector<std::uint8_t>& bytes, Font& font);

// True when the bytes that pass isFontFile hold exactly the font: as many sets, the same glyph bytes.
bool fontFileHolds(const std::vector<std::uint8_t>& bytes, const Font& font);

}  // namespace rastrel
