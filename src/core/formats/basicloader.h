#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/font.h"

namespace rastrel {

// The line the loader runs from by itself once LOAD "" has read it.
constexpr std::uint16_t loaderStartLine = 10;

// The lowest font address whose loader sets RAMTOP below the font with CLEAR address-1.
// Lower fonts lie in the screen, the system area or so close above the loader that BASIC
// would be left too little room; their loader has no CLEAR, and the font lies unprotected.
//
// Measured, not worked out from the ROM: on Fuse's 48K Spectrum with the OpenSE BASIC ROM
// (tests/tape/emucheck.py), a loader with CLEAR address-1 is loaded with a ten-letter name
// typed, LOAD "ABCDEFGHIJ" (the longest a tape name gets, and the most room it takes while
// the program loads), and must then still take and run a typed line of 64 characters, two
// rows of the screen: PRINT AT 10,0;"HELLO 0123 abc";"xxx...x" (31 x's). That line is the
// margin left for BASIC after the loader. Measured: the loader itself stops with
// "4 Out of memory" up to 23994, the check's own short PRINT line runs from 23995, the
// 64-character line from 24028.
// To measure again, run the disabled emulator test that searches for it:
//   build/tests/emulator_tests --gtest_also_run_disabled_tests --gtest_filter='*MeasureClearThreshold*'
// (it types emucheck.py TAPE ADDRESS --loader --name ABCDEFGHIJ --extra 34 for loaders with
// the CLEAR line forced). The room left never shrinks as the address grows (a POKE value a
// digit longer comes with an address one higher), so the lowest address that passes is the
// threshold. The other emulator tests check the loader at it and just below it.
constexpr unsigned lowestClearedAddress = 24028;

// The BASIC text of the loader for a font loading at address (its low and high byte as
// lowByte and highByte give them, the same as the tape's Code header), lines 10, 20 (and 30):
//   CLEAR address-1          only from lowestClearedAddress on
//   LOAD "" CODE
//   POKE 23606,low: POKE 23607,high-1
// The two POKEs point the character set (CHARS) 256 bytes below the font, where the
// Spectrum looks up the space; nothing after them clears the screen. Empty when the
// address has no low or high byte.
// With a sample text (printable ASCII without quotes, at most 32 characters), one line more
// follows, numbered 10 after the last, that prints it in the font just switched to:
//   PRINT AT 10,0;"sample"
std::optional<std::string> loaderProgramText(double address, const std::string& sample = "");

// The loader as two blocks of a .tap image: a Program header named name (already in the
// tape's single-byte code, cut or padded with spaces to 10 bytes) that starts at line 10,
// then the data block with the tokenised program and no variables. Empty when the address
// has no low or high byte.
std::optional<std::vector<std::uint8_t>> loaderBlocks(const std::string& name, double address,
                                                      const std::string& sample = "");

// The whole tape with the loader: the loader's two blocks, then tapeImage's Code header and
// data block of every set, unchanged. Empty when the address has no low or high byte.
// The loader prints sample after switching the font, as loaderProgramText says.
std::optional<std::vector<std::uint8_t>> tapeImageWithLoader(const Font& font, const std::string& name,
                                                             double address, const std::string& sample = "");

}  // namespace rastrel
