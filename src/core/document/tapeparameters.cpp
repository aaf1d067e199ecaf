#include "document/tapeparameters.h"

#include <charconv>

#include "formats/numberreader.h"
#include "formats/tapeimage.h"

namespace rastrel {

std::string numberText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// The text of a POKE value: a leading blank for 0 and more, the minus sign otherwise.
std::string pokeValueText(int value)
{
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

}  // namespace

void TapeDialogPresenter::start()
{
    view.setNameText(parameters.name);
    view.setAddressText(numberText(parameters.address));
    parameters.accepted = false;
    addressChanged();
}

void TapeDialogPresenter::nameChanged()
{
    parameters.name = view.nameText();
}

void TapeDialogPresenter::addressChanged()
{
    const auto value = readNumber(view.addressText());
    if (!value) {
        view.setAddressText("0");
        return;
    }
    parameters.address = *value;
    const auto low = lowByte(parameters.address);
    const auto high = highByte(parameters.address);
    if (parameters.address > 65535 || !low || !high) {
        // An address without a low or a high byte: the box starts again from 0, and that
        // change fills the captions.
        view.setAddressText("0");
        return;
    }
    view.showLowBytePoke("POKE 23606," + pokeValueText(*low));
    view.showHighBytePoke("POKE 23607," + pokeValueText(*high - 1));
}

void TapeDialogPresenter::accept()
{
    parameters.accepted = true;
    view.closeDialog();
}

void TapeDialogPresenter::cancel()
{
    view.closeDialog();
}

}  // namespace rastrel
