#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/eightbitcharsets.h"
#include "formats/import/importresult.h"

namespace rastrel {

// A charset of the Commodore 64 (2048 bytes of 256 screen codes, or 2050 with the .64c
// file's load address in front, any address), the Atari 8-bit (.fnt, 1024 bytes) or MSX
// (.alf, 2048 bytes), as one set: the places eightbitcharsets.h gives for codes 32..127 are
// taken. The other glyphs with ink are left out and counted in droppedGlyphs, but for a
// Commodore reversed character that is exactly the inverse of the one 128 below it, as the
// C64's own charsets and the writer make them: it carries nothing more. A file of another
// size is refused, saying the sizes that fit.
ImportResult readEightBitSet(const std::vector<std::uint8_t>& bytes, EightBitMachine machine);

// The refusal of a file of 2048 bytes whose name says neither Commodore 64 nor MSX.
extern const std::string ambiguousCharsetMessage;

}  // namespace rastrel
