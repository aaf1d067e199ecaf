#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/font.h"

namespace rastrel {

// The line the loader runs from by itself once LOAD "" has read it.
constexpr std::uint16_t loaderStartLine = 10;

// The lowest font address whose loader sets RAMTOP below the font with CLEAR, 23987: lower
// fonts lie in the screen, the system area or too close above the loader for CLEAR and
// the LOAD after it to work.
unsigned lowestClearedAddress();

// The BASIC text of the loader for a font loading at address (its low and high byte as
// lowByte and highByte give them, the same as the tape's Code header), lines 10, 20 (and 30):
//   CLEAR address-1          only from lowestClearedAddress() on
//   LOAD "" CODE
//   POKE 23606,low: POKE 23607,high-1
// The two POKEs point the character set (CHARS) 256 bytes below the font, where the
// Spectrum looks up the space; nothing after them clears the screen. Empty when the
// address has no low or high byte.
std::optional<std::string> loaderProgramText(double address);

// The loader as two blocks of a .tap image: a Program header named name (already in the
// tape's single-byte code, cut or padded with spaces to 10 bytes) that starts at line 10,
// then the data block with the tokenised program and no variables. Empty when the address
// has no low or high byte.
std::optional<std::vector<std::uint8_t>> loaderBlocks(const std::string& name, double address);

// The whole tape with the loader: the loader's two blocks, then tapeImage's Code header and
// data block of every set, unchanged. Empty when the address has no low or high byte.
std::optional<std::vector<std::uint8_t>> tapeImageWithLoader(const Font& font, const std::string& name,
                                                             double address);

}  // namespace rastrel
