#include "document/tapeparameters.h"

#include <charconv>

#include "formats/numberreader.h"
#include "formats/tapeimage.h"
#include "editor.h"

namespace rastrel {

std::string numbertext(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// The text of a POKE value: a leading blank for 0 and more, the minus sign otherwise.
std::string poketext(int value)
{
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

}  // namespace

void TapParams::load()
{
    view.settext1(form1.NM);
    view.settext2(numbertext(form1.AD));
    form1.OT = true;
    text2change();
}

void TapParams::text1change()
{
    form1.NM = view.text1();
}

void TapParams::text2change()
{
    const auto value = numvalue(view.text2());
    if (!value) {
        view.settext2("0");
        return;
    }
    form1.AD = *value;
    const auto low = a256(form1.AD);
    const auto high = b256(form1.AD);
    if (form1.AD > 65535 || !low || !high) {
        // An address without a low or a high byte: the box starts again from 0, and that
        // change fills the captions.
        view.settext2("0");
        return;
    }
    view.setlabel4("POKE 23606," + poketext(*low));
    view.setlabel5("POKE 23607," + poketext(*high - 1));
}

void TapParams::command1click()
{
    form1.OT = false;
    view.unload();
}

void TapParams::command2click()
{
    view.unload();
}

}  // namespace rastrel
