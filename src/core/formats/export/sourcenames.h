#pragma once

#include <cstdint>
#include <string>

namespace rastrel {

// The name the assembler labels and C identifiers of an exported font start with: the file
// name without folder and extension, every character other than an ASCII letter, digit or
// '_' turned into '_'; "font" when no letter or digit is left, "font_" put first when it
// does not start with a letter.
std::string sourceIdentifier(const std::string& fileName);

// The code and the character it stands for on the Spectrum (32..127), as plain ASCII that
// is safe inside an assembler or C comment: characters that an assembler or the C
// preprocessor may treat specially are named, as are the Spectrum's own 94, 96 and 127.
std::string characterComment(int code);

// Appends the byte as "0x" and two upper-case hexadecimal digits, which pasmo, z80asm and
// C compilers all read.
void appendHexByte(std::string& text, std::uint8_t byte);

}  // namespace rastrel
