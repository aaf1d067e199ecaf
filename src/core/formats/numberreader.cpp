/*
 * Reads the number a text begins with and ignores whatever follows it, so a text that begins with
 * no number gives 0 and only a value too large for a double gives none. Blanks are dropped first,
 * then a & prefix sends the digits to the hexadecimal or octal path. Decimal text is split into
 * whole, fraction and exponent, which are joined again for the conversion and also tell an
 * overflow from an underflow.
 */
#include "formats/numberreader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace rastrel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above both bases in use, so one comparison with the base ends the number at any other
    // character.
    return 99;
}

std::optional<double> wholeNumberValue(std::string_view digits, int base)
{
    double value = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= base)
            break;
        value = value * base + d;
    }
    // Once infinite, the value stays so through further digits, so one check after the loop is
    // enough.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Roughly the decimal exponent of the number's leading digit: positive for numbers of 1 or
// more. Only its sign is used, for numbers out of the range of a double.
long long magnitude(const std::string& whole, const std::string& fraction, const std::string& exponent)
{
    long long exp = 0;
    // The cap keeps a long exponent from overflowing; the sign is skipped here and applied below.
    for (char c : exponent)
        if (isDigit(c) && exp < 1000000000)
            exp = exp * 10 + (c - '0');
    if (!exponent.empty() && exponent[0] == '-')
        exp = -exp;
    const auto lead = whole.find_first_not_of('0');
    if (lead != std::string::npos)
        return static_cast<long long>(whole.size() - lead) + exp;
    const auto zeros = fraction.find_first_not_of('0');
    // For 0.005e3 this is 3 - 2 = 1; digits that are all zero count as small.
    return zeros == std::string::npos ? -1 : exp - static_cast<long long>(zeros);
}

}  // namespace

std::optional<double> readNumber(std::string_view text)
{
    // Blanks go from the middle too: "1 2" reads as 12.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s += c;

    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return wholeNumberValue(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o')
            return wholeNumberValue(std::string_view(s).substr(2), 8);
        return 0.0;
    }

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::string whole, fraction;
    while (i < s.size() && isDigit(s[i]))
        whole += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            fraction += s[i++];
    }
    if (whole.empty() && fraction.empty())
        return 0.0;
    std::string exponent;
    // Looks ahead with j, so an E without digits is ignored: "5e+" gives 5.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        std::string sign;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            sign = s[j++];
        std::string digits;
        while (j < s.size() && isDigit(s[j]))
            digits += s[j++];
        if (!digits.empty())
            exponent = sign + digits;
    }

    // Written out in one fixed form, so the conversion never sees the system's locale.
    std::string number = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    if (!exponent.empty())
        number += "e" + exponent;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // 1e400 has magnitude 401 and gives none; 1e-400 has -399 and gives 0.
    if (error == std::errc::result_out_of_range) {
        // Too large fails, too small is zero; the order of magnitude tells which.
        if (magnitude(whole, fraction, exponent) > 0)
            return std::nullopt;
        value = 0;
    } else if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace rastrel
