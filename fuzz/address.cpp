// Arbitrary text typed into the address and name boxes of the tape parameters dialog:
// the reading of the number, the change handling with its nested replacement by "0",
// OK's refusal of addresses the font cannot load at, and the tape image built from the address.

#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fakes.h"
#include "tapedialogview.h"
#include "require.h"
#include "formats/basicloader.h"
#include "formats/numberreader.h"
#include "formats/tapeimage.h"
#include "document/tapeparameters.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A plain decimal number, the blanks taken out: what strtod reads the same way.
bool isPlainDecimal(const std::string& s)
{
    // Digits on both sides of the point count together, so "5." and ".5" pass while ".", "+" and
    // empty text fail.
    std::size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            ++digits;
    if (digits == 0)
        return false;
    // An exponent mark needs a digit after it: strtod would read "1e" as 1 and stop at the "e", so
    // such text is not compared.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    // Text left over rules the string out, so "12abc" and "0x10", which stops at the "x", never
    // reach the comparison.
    return i == s.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto value = readNumber(text);
    require(!value || !std::isnan(*value), "a number is never NaN");
    // Blanks go wherever they stand, so "1 2" is compared as 12.
    std::string bare;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            bare += c;
    if (isPlainDecimal(bare)) {
        // strtod sets errno on a range error but never clears it, so an old value would spoil the
        // test below. A result too small, as from "1e-999", may set it too without being infinite;
        // then neither branch checks anything.
        errno = 0;
        const double expected = std::strtod(bare.c_str(), nullptr);
        if (errno == 0)
            require(value && *value == expected, "a plain decimal reads as strtod reads it");
        else if (std::isinf(expected))
            require(!value, "a number too large to represent is refused");
    }

    FakeTapeDialogView view;
    TapeParameters parameters;
    TapeDialogPresenter presenter(view, parameters);
    view.presenter = &presenter;
    presenter.start();
    // 60000 is 234 * 256 + 96. The POKE lines hold the address less 256, hence 233 for the high
    // byte.
    require(!parameters.accepted && view.addressBox == "60000" && view.lowBytePoke == "POKE 23606, 96" &&
                view.highBytePoke == "POKE 23607, 233",
            "the dialog opens on 60000");

    view.typeName(text);
    require(parameters.name == text, "the name is taken as typed");
    view.typeAddress(text);
    require(view.maxDepth < 4, "the replacement by 0 ends");
    const unsigned kept = parameters.address;
    const unsigned low = kept & 0xFF;
    const unsigned high = kept >> 8;
    require(view.lowBytePoke == "POKE 23606," + (" " + std::to_string(low)), "the first POKE line follows the address");
    // The space before a number gives way to the minus sign: 60000 gives " 233", an address below
    // 256 gives "-1".
    require(view.highBytePoke == "POKE 23607," + (high >= 1 ? " " + std::to_string(high - 1) : std::string("-1")),
            "the second POKE line follows the address");
    if (view.addressBox != text)
        require(view.addressBox == "0" && parameters.address == 0, "a refused address is replaced by 0");
    else if (value)
        require(lowByte(*value) == low && highByte(*value) == high,
                "a kept text keeps the address its low and high byte make");
    require(view.clearLine == (kept >= lowestClearedAddress ? "CLEAR " + std::to_string(kept - 1) : std::string()),
            "the CLEAR line follows the address");
    view.goOn = {true};
    presenter.accept();
    // One set is 96 characters of 8 bytes, 768 in all, so 64768 is the last address from which it
    // ends within 64K; RAM starts at 16384.
    const bool fits = kept >= 16384 && kept <= 65536 - 768;
    require(view.refusals.size() == (fits ? 0u : 1u), "OK refuses exactly the addresses one set cannot load at");
    require(parameters.accepted == fits && view.closed == fits, "OK confirms any other address, once asked");

    static const Font font;
    // The image is built for refused addresses too, 0 among them.
    const auto image = tapeImage(font, parameters.name, parameters.address);
    // Two blocks, each behind a two-byte length: a header of 19 bytes, then 768 bytes of font
    // between flag and checksum, so 21 + 772 = 793.
    require(image && image->size() == 793, "the tape image of one set is written");
    const std::vector<std::uint8_t>& tap = *image;
    for (std::size_t i = 0; i < tapeNameLength; ++i)
        require(tap[4 + i] == (i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' '),
                "the name field is the first ten bytes, padded with spaces");
    // Low byte first: 60000 is stored as 96, 234.
    require(tap[16] == low && tap[17] == high, "the header loads at the address");
    // The checksum at 20 is the XOR of the bytes from the flag at 2 up to it, so taking it in as
    // well must give 0; the length before the flag stays out.
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i <= 20; ++i)
        sum ^= tap[i];
    require(sum == 0, "the header checksum holds");
    return 0;
}
