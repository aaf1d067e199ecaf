#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/font.h"
#include "formats/tapeblock.h"

namespace rastrel {

// Low byte of x: x - 256 * floor(x / 256), rounded to the nearest whole number with a half
// going to the even neighbour. Empty when that rounds to 256 or x is not finite.
std::optional<std::uint8_t> lowByte(double x);

// High byte of x: floor(x / 256). Empty outside 0..255, that is for x < 0 or x >= 65536.
std::optional<std::uint8_t> highByte(double x);



// The whole tape image of every set of the font: a Code header block named name (already
// in the tape's single-byte code, cut or padded with spaces to 10 bytes) loading at address,
// and one data block of 768 bytes per set. Empty when the address has no low or high byte.
std::optional<std::vector<std::uint8_t>> tapeImage(const Font& font, const std::string& name, double address);

}  // namespace rastrel
