#pragma once

#include <optional>
#include <string_view>

namespace rastrel {

// The number at the start of text, read the way the address box reads it: blanks, tabs and
// line feeds are skipped anywhere; then an optional sign, digits with at most one "." and
// an optional exponent (E or e, optional sign, digits); reading stops at the first
// character that does not continue the number, and a text without one reads 0. "&H" and
// "&O" (either case) start a hexadecimal or octal whole number, read unsigned at any length.
// Empty when the number is too large to represent.
std::optional<double> readNumber(std::string_view text);

}  // namespace rastrel
