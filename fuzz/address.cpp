// Arbitrary text typed into the address and name boxes of the tape parameters dialog:
// the reading of the number, the change handling with its nested replacement by "0",
// and the tape image built from what the dialog lets through.

#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fakes.h"
#include "paramsview.h"
#include "require.h"
#include "formats/numberreader.h"
#include "formats/tapeimage.h"
#include "document/tapeparameters.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A plain decimal number, the blanks taken out: what strtod reads the same way.
bool plaindecimal(const std::string& s)
{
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
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expdigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++expdigits;
        if (expdigits == 0)
            return false;
    }
    return i == s.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto value = numvalue(text);
    require(!value || !std::isnan(*value), "a number is never NaN");
    std::string bare;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            bare += c;
    if (plaindecimal(bare)) {
        errno = 0;
        const double expected = std::strtod(bare.c_str(), nullptr);
        if (errno == 0)
            require(value && *value == expected, "a plain decimal reads as strtod reads it");
        else if (std::isinf(expected))
            require(!value, "a number too large to represent is refused");
    }

    static Fixture f;
    FakeParamsView view;
    TapParams params(view, f.e);
    view.params = &params;
    f.e.AD = 60000;
    f.e.NM = "";
    params.load();
    require(f.e.OT && view.box2 == "60000" && view.label4 == "POKE 23606, 96" && view.label5 == "POKE 23607, 233",
            "the dialog opens on 60000");

    view.type1(text);
    require(f.e.NM == text, "the name is taken as typed");
    view.type2(text);
    require(view.maxdepth < 4, "the replacement by 0 ends");
    require(f.e.AD >= 0 && f.e.AD <= 65535, "the address the dialog keeps is in range");
    const auto low = a256(f.e.AD);
    const auto high = b256(f.e.AD);
    require(low && high, "the address the dialog keeps has both bytes");
    require(view.label4 == "POKE 23606," + (" " + std::to_string(*low)), "the first POKE line follows the address");
    require(view.label5 == "POKE 23607," + (*high >= 1 ? " " + std::to_string(*high - 1) : std::string("-1")),
            "the second POKE line follows the address");
    if (view.box2 != text)
        require(view.box2 == "0" && f.e.AD == 0, "a refused address is replaced by 0");
    params.command1click();
    require(!f.e.OT && view.unloaded, "OK confirms");

    const auto image = tapimage(f.e.fontdata, f.e.lastset, f.e.NM, f.e.AD);
    require(image && image->size() == 793, "the tape image of one set is written");
    const std::vector<std::uint8_t>& tap = *image;
    for (std::size_t i = 0; i < tapnamelength; ++i)
        require(tap[4 + i] == (i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' '),
                "the name field is the first ten bytes, padded with spaces");
    require(tap[16] == *low && tap[17] == *high, "the header loads at the address");
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i <= 20; ++i)
        sum ^= tap[i];
    require(sum == 0, "the header checksum holds");
    return 0;
}
