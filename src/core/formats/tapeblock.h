#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rastrel {

constexpr std::size_t tapeNameLength = 10;  // bytes of the name in a tape header

// The type byte of a tape header: what the block after it holds.
enum class TapeFileType : std::uint8_t { program = 0, numberArray = 1, characterArray = 2, code = 3 };

// The XOR of the bytes: a block's checksum, which makes the XOR of the whole block 0.
std::uint8_t xorChecksum(std::span<const std::uint8_t> bytes);

// Starts a block of a .tap image at the end of out: room for the 2-byte length, then the
// flag (0x00 a header, 0xFF data). The contents go straight after it; returns where the
// block starts, for finishTapeBlock.
std::size_t startTapeBlock(std::vector<std::uint8_t>& out, std::uint8_t flag);

// Ends the block started at start: fills in its little-endian length, which counts the flag,
// the contents and the checksum, and appends the checksum, the XOR of the flag and contents.
void finishTapeBlock(std::vector<std::uint8_t>& out, std::size_t start);

// A whole block from contents already at hand.
void appendTapeBlock(std::vector<std::uint8_t>& out, std::uint8_t flag, std::span<const std::uint8_t> contents);

// A header block: the type, the name (already in the tape's single-byte code, cut or padded
// with spaces to 10 bytes), the length of the data block's contents and the two parameters,
// each little-endian. For code, param1 is the load address and param2 32768; for a program,
// param1 is the auto-start line (32768 and more: none) and param2 the length of the program
// without its variables.
void appendTapeHeader(std::vector<std::uint8_t>& out, TapeFileType type, const std::string& name,
                      std::uint16_t length, std::uint16_t param1, std::uint16_t param2);

}  // namespace rastrel
