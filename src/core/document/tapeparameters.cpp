/*
 * Judges the load address of a font by the font's length and runs the dialog that asks for it. The
 * free functions work from the number of sets: a refusal bars the address, while a warning leaves
 * the choice to the user. The presenter writes through the reference it was given: changes of the
 * boxes update the parameters, and accept judges those stored values, not the text in the box.
 * start has to run first, since it fills the boxes and clears accepted, which accept sets.
 */
#include "document/tapeparameters.h"

#include "formats/basicloader.h"
#include "formats/numberreader.h"
#include "formats/spectrumset.h"
#include "formats/tapeimage.h"
#include "text/plural.h"

namespace rastrel {

namespace {

// The text of a POKE value: a leading blank for 0 and more, the minus sign otherwise.
std::string pokeValueText(int value)
{
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

long fontLength(int sets)
{
    return static_cast<long>(sets) * static_cast<long>(spectrumSetBytes);
}

// "(9 наборов, 6912 байт)"
std::string sizeText(int sets)
{
    return "(" + countOfSets(sets) + ", " + countOfBytes(fontLength(sets)) + ")";
}

}  // namespace

long highestFittingAddress(int sets)
{
    // One set takes 768 bytes, so it fits up to 64768; 64 sets take 49152 and fit at 16384 alone.
    return static_cast<long>(spectrum::memoryEnd) - fontLength(sets);
}

long highestAddressBelowTheStack(int sets)
{
    // The font's last byte, address + length - 1, may lie on the last byte below the stack span
    // itself, hence the + 1.
    return static_cast<long>(spectrum::ramtopAtStart - spectrum::machineStackSpan) + 1 - fontLength(sets);
}

std::string clearLineText(unsigned address)
{
    return address >= lowestClearedAddress ? "CLEAR " + std::to_string(address - 1) : std::string();
}

std::optional<std::string> tapeAddressRefusal(unsigned address, int sets)
{
    const long highest = highestFittingAddress(sets);
    if (address < spectrum::screenStart)
        return "Адрес " + std::to_string(address) + " лежит в ПЗУ (0..16383): туда шрифт не загрузится. " +
               "Для шрифта " + sizeText(sets) + " подходят адреса от 16384 до " + std::to_string(highest) + ".";
    const long end = static_cast<long>(address) + fontLength(sets) - 1;
    if (end >= static_cast<long>(spectrum::memoryEnd))
        return "Шрифт " + sizeText(sets) + " с адреса " + std::to_string(address) + " кончался бы на " +
               std::to_string(end) +
               ", за концом памяти (65535). Наибольший адрес, с которого он помещается: " +
               std::to_string(highest) + ".";
    return std::nullopt;
}

std::string tapeAddressWarning(unsigned address, int sets, bool withLoader)
{
    std::string reasons;
    const auto add = [&reasons](const std::string& reason) { reasons += (reasons.empty() ? "" : "\n\n") + reason; };
    const std::string at = std::to_string(address);
    // The three areas exclude each other, lowest first, so at most one of these reasons is given;
    // the stack reason further down can join it.
    if (address < spectrum::systemAreaStart)
        add("Адрес " + at + " лежит в экранной памяти (16384..23295): шрифт загрузится, но первая же очистка " +
            "экрана (CLS) или его прокрутка сотрёт шрифт.");
    else if (address < spectrum::programStart)
        add("Адрес " + at + " лежит в системной области (23296..23754: буфер принтера и системные переменные): " +
            "шрифт загрузится поверх них, и Бейсик сотрёт его или перестанет работать.");
    else if (address < lowestClearedAddress)
        add("Адрес " + at + " лежит в памяти Бейсика ниже " + std::to_string(lowestClearedAddress) + ", где лежат " +
            (withLoader ? "загрузчик" : "программа") +
            ", переменные и набранная команда: шрифт может затереть их, а они (например, DIM) — шрифт. Защитить " +
            "его командой CLEAR так низко нельзя: Бейсику осталось бы слишком мало места" +
            (withLoader ? ", поэтому загрузчик не ставит CLEAR." : "."));

    const bool cleared = address >= lowestClearedAddress;
    // A loader with a CLEAR moves the stack below the font by itself. Without the loader the user
    // has to type that line, and below lowestClearedAddress neither way is open, so the reason is
    // given there with a loader too.
    if (static_cast<long>(address) > highestAddressBelowTheStack(sets) && !(cleared && withLoader)) {
        const long end = static_cast<long>(address) + fontLength(sets) - 1;
        add("Шрифт " + sizeText(sets) + " с адреса " + at + " кончается на " + std::to_string(end) +
            " и заходит на машинный стек, который после включения Спектрума лежит под RAMTOP (65367): " +
            "загрузка сорвётся." +
            (cleared ? " Перед LOAD \"\" CODE наберите " + clearLineText(address) +
                           " (эта строка показана в окне) или добавьте загрузчик на Бейсике."
                     : " Опустить RAMTOP ниже шрифта командой CLEAR так низко нельзя."));
    }
    return reasons.empty() ? reasons : reasons + "\n\nЗаписать ленту с этим адресом?";
}

void TapeDialogPresenter::start()
{
    view.setNameText(parameters.name);
    view.setAddressText(std::to_string(parameters.address));
    parameters.accepted = false;
    // A box that held this very text before runs no change handling, so the captions are filled by
    // a direct call.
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
        // Changing the box runs this method again from inside the call, which stores address 0 and
        // fills the captions; going on here would have no number to work with.
        view.setAddressText("0");
        return;
    }
    const auto low = lowByte(*value);
    const auto high = highByte(*value);
    if (*value > 65535 || !low || !high) {
        // An address without a low or a high byte: the box starts again from 0, and that
        // change fills the captions.
        view.setAddressText("0");
        return;
    }
    parameters.address = static_cast<std::uint16_t>(*low + 256u * *high);
    // For 60000 the low byte is 96 and the high byte 234, so the lines read CLEAR 59999, POKE
    // 23606, 96 and POKE 23607, 233. A high byte of 0 gives -1, which takes the place of the
    // blank.
    view.showClearLine(clearLineText(parameters.address));
    view.showLowBytePoke("POKE 23606," + pokeValueText(*low));
    view.showHighBytePoke("POKE 23607," + pokeValueText(*high - 1));
}

void TapeDialogPresenter::accept()
{
    const unsigned address = parameters.address;
    // A refused address leaves the dialog open with accepted still false, so the user can correct
    // it and press OK again.
    if (const auto refusal = tapeAddressRefusal(address, parameters.sets)) {
        view.showRefusal(*refusal);
        return;
    }
    const std::string warning = tapeAddressWarning(address, parameters.sets, parameters.withLoader);
    if (!warning.empty() && !view.askToGoOn(warning))
        return;
    parameters.accepted = true;
    view.closeDialog();
}

void TapeDialogPresenter::cancel()
{
    view.closeDialog();
}

}  // namespace rastrel
