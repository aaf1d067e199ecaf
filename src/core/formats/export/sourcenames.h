#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/spectrumset.h"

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

// The lines of one set's characters in a source file, the same for every set but for the
// bytes: per character before, the 8 bytes each as "0x" and two upper-case hexadecimal digits
// (which pasmo, z80asm and C compilers all read) with separator between them (and after the
// last too, when trailingSeparator), then commentOpen, characterComment, commentClose.
struct CharacterLines {
    std::string text;                                     // with "00" for every byte
    std::array<std::uint16_t, spectrumSetBytes> digits{};  // where each byte's two digits are
};
CharacterLines characterLines(std::string_view before, std::string_view separator, bool trailingSeparator,
                              std::string_view commentOpen, std::string_view commentClose);

// Appends text, then the lines with the set's bytes written in.
void appendText(std::vector<std::uint8_t>& out, std::string_view text);
void appendSetLines(std::vector<std::uint8_t>& out, const CharacterLines& lines, const SpectrumSet& set);

}  // namespace rastrel
