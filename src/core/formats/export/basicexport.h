#pragma once

#include <cstdint>
#include <string>

#include "formats/spectrumset.h"

namespace rastrel {

// Where the Spectrum listing puts the set: the tape's default address, with RAMTOP set just
// below it.
constexpr std::uint16_t basicListingAddress = 60000;

// The line of the first character's DATA or SYMBOL line in either listing: character n is
// on line basicFirstCharacterLine + n - 32, so a line's number tells its character (1032 is
// the space, 1065 "A").
constexpr int basicFirstCharacterLine = 1032;

// One set as a ZX Spectrum BASIC listing that zmakebas turns into a program
// (zmakebas -a 10 makes it start by itself):
//   10 CLEAR 59999
//   20 FOR a=60000 TO 60767: READ b: POKE a,b: NEXT a
//   30 POKE 23606,96: POKE 23607,233
//   1032 DATA 0,0,0,0,0,0,0,0
//   ...
//   1127 DATA ...
// one DATA line of the character's 8 bytes (decimal, the top row first) per character
// 32..127. Line 30 points the character set (CHARS) 256 bytes below the set; the program
// runs on through the DATA lines and stops with "0 OK". Plain ASCII, lines ending in "\n".
std::string writeSpectrumBasicSet(const SpectrumSet& set);

// One set as an Amstrad CPC BASIC listing: "10 SYMBOL AFTER 32", then one line
// "SYMBOL n,b1,...,b8" per character 32..127 (decimal bytes, the top row first, bit 7 the
// leftmost pixel, as the CPC has them). The Spectrum's glyphs go to the same codes, so the
// CPC gets the Spectrum's pound and copyright signs at 96 and 127. Lines end in "\r\n", as
// the CPC writes a BASIC program to disc as text.
std::string writeCpcBasicSet(const SpectrumSet& set);

}  // namespace rastrel
