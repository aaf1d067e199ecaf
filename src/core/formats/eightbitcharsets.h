#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/spectrumset.h"

namespace rastrel {

// The charsets of the Spectrum's 8-bit neighbours, 8 × 8 cells of 8 bytes each, the top row
// first, bit 7 the leftmost pixel, as the Spectrum keeps its own; each file holds one set.
enum class EightBitMachine { commodore64, atari, msx };

// Where each of the Spectrum's codes 32..127 lies in a machine's charset: placeOfCode[c - 32].
struct EightBitCharset {
    std::size_t glyphCount;  // 256 for the Commodore 64 and MSX, 128 for the Atari
    std::array<std::uint8_t, charactersPerSet> placeOfCode;
};

// Commodore 64, the mixed-case charset, in screen codes: 32..63 (space, punctuation, digits)
// as they are; '@' 64 at 0; 'A'..'Z' at 65..90; '[' at 27, ']' at 29, the Spectrum's ↑ (94)
// at 30 and '_' (95) at 31, the C64's ← (PETSCII keeps ASCII-1963's codes for both); the
// Spectrum's £ (96) at the C64's £, 28; 'a'..'z' at 1..26. The six the C64 has not got go
// to graphics places, so that every code comes back: '\' (92) at 64, '{' '|' '}' '~' and the
// Spectrum's © (123..127) at 91..95. Screen codes 96..127 hold no code; 128..255 are the
// reversed characters, each the inverse of the one 128 below.
const EightBitCharset& commodore64Charset();

// Atari 8-bit, 128 characters in the internal order: internal 0..63 are ASCII 32..95, 64..95
// the graphics of the control codes 0..31, 96..127 ASCII 96..127 (the Spectrum's £ where the
// Atari has its diamond, © where it has its tab arrow). The 32 graphics hold no code; the
// inverse characters are made by the hardware, not kept.
const EightBitCharset& atariCharset();

// MSX, 256 characters in ASCII order: 32..127 in their places, 0..31 and 128..255 no code.
const EightBitCharset& msxCharset();

const EightBitCharset& charsetOf(EightBitMachine machine);

// The .64c file's load address in front of the charset, low byte first: the writer puts
// the charset at $3000, in the VIC's first bank; the reader takes any address.
constexpr std::uint16_t commodoreLoadAddress = 0x3000;
constexpr std::size_t commodoreAddressBytes = 2;

}  // namespace rastrel
