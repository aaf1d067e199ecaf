#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rastrel {

// The five bytes that follow the 0x0E marker of a number in a Spectrum BASIC line. A whole
// number -65535..65535 takes the small-integer form 00, sign (00 or FF), the low and high
// byte of the number (of 65536 + number when negative), 00. Any other number takes the
// floating-point form: the exponent + 128, then the 32-bit mantissa (0.5 <= m < 1, rounded
// to the nearest, half up) high byte first, its always-set top bit replaced by the sign.
// Numbers too small for the exponent byte become 0, as the Spectrum's arithmetic makes them.
// Empty when the number is beyond the Spectrum's range (its report 6, "Number too big") or
// not finite.
std::optional<std::array<std::uint8_t, 5>> spectrumNumber(double value);

// A program text tokenised, or why it was refused.
struct TokenisedProgram {
    std::vector<std::uint8_t> bytes;  // the lines as they lie in the Spectrum's program area
    std::string error;                // empty when the whole text was read
};

// Tokenises Spectrum BASIC program text the way zmakebas does, one program line per text
// line, blank lines skipped. Each line starts with its number 0..9999, greater than the one
// before; it is stored as the number (2 bytes, high byte first), the length of the rest
// (2 bytes, low byte first), the statements, 0x0D.
// - Keywords, in any case, become their token bytes: the whole 48K table, PLAY and SPECTRUM
//   of the 128, RANDOMISE for RANDOMIZE. The space inside GO TO, GO SUB, DEF FN, OPEN # and
//   CLOSE # may be left out. A keyword that starts with a letter is not one right after a
//   letter, one that ends with a letter not right before a letter, so names such as
//   "total" or "printer" stay as they are. The longest keyword wins: VAL$ over VAL (where
//   zmakebas makes VAL and a "$").
// - Spaces and tabs are dropped, except inside strings and after REM, whose one separating
//   space is dropped and whose rest of the line is kept byte for byte.
// - A number (digits with at most one ".", an optional exponent E, optional sign, digits)
//   keeps its text and gets 0x0E and its five bytes after it, unless it continues a name
//   such as a1 (zmakebas hides a number 2 in a12; here a12 stays a name). After BIN, the
//   binary digits are one number, at most 16 of them as on the Spectrum.
// - Strings in quotes and every other byte are kept as they are. zmakebas's own additions
//   to the text (backslash escapes, labels, # comment lines) are not understood.
TokenisedProgram tokeniseProgram(std::string_view text);

}  // namespace rastrel
