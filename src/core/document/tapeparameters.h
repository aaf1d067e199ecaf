#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/spectrummemory.h"

namespace rastrel {

// What the tape parameters dialog asks for: the tape name, the load address, whether a BASIC
// loader goes first on the tape, and whether the user accepted them (OK) or not (Отмена,
// the close box). The number of sets of the font is given to it: where the font can go
// depends on its length.
struct TapeParameters {
    std::uint16_t address = 60000;  // as the tape's Code header holds it
    std::string name;
    bool accepted = false;
    bool withLoader = false;
    int sets = 1;
};

// The highest address at which the font of sets sets still ends by 65535 (below 16384 when it
// fits nowhere).
long highestFittingAddress(int sets);

// The highest address at which the font of sets sets loads without a CLEAR first: it then
// ends below the machine stack of a freshly started Spectrum.
long highestAddressBelowTheStack(int sets);

// The CLEAR that keeps BASIC and the machine stack below a font at address, "CLEAR 59999";
// empty below lowestClearedAddress, where CLEAR would leave BASIC too little room.
std::string clearLineText(unsigned address);

// Why a font of sets sets cannot load at address: it lies in the ROM or runs past 65535.
// Empty when it can.
std::optional<std::string> tapeAddressRefusal(unsigned address, int sets);

// What goes wrong after the font of sets sets loads at address (with or without the BASIC
// loader), as a question whether to write the tape all the same. Empty when nothing does.
std::string tapeAddressWarning(unsigned address, int sets, bool withLoader);

// What the tape parameters logic needs of its window. Texts are UTF-8. Putting a different
// text into a box is a change of that box: the window runs the box's change handling again
// from inside setNameText or setAddressText, before they return.
class TapeDialogView {
public:
    virtual ~TapeDialogView() = default;
    virtual std::string nameText() const = 0;
    virtual std::string addressText() const = 0;
    virtual void setNameText(const std::string& text) = 0;
    virtual void setAddressText(const std::string& text) = 0;
    virtual void showLowBytePoke(const std::string& text) = 0;
    virtual void showHighBytePoke(const std::string& text) = 0;
    virtual void showClearLine(const std::string& text) = 0;  // empty: no line
    // An address the font cannot load at: the user must correct it.
    virtual void showRefusal(const std::string& text) = 0;
    // A question the user may go on from: true to go on.
    virtual bool askToGoOn(const std::string& question) = 0;
    virtual void closeDialog() = 0;
};

// The logic of the tape parameters dialog: fills the boxes, reads them back into the
// parameters as they change (a typed number, which may be a fraction or out of range, kept as
// the address its low and high byte make, as the tape writer rounds them), and shows the CLEAR line to type before the font loads and the
// POKE lines that switch the Spectrum to it. OK refuses an address the font cannot load at,
// and asks before going on with one where the font would not last.
class TapeDialogPresenter {
public:
    TapeDialogPresenter(TapeDialogView& view, TapeParameters& parameters) : view(view), parameters(parameters) {}

    void start();
    void nameChanged();
    void addressChanged();
    void accept();  // OK: closes the dialog unless the address is refused or the user goes back
    void cancel();  // Отмена

private:
    TapeDialogView& view;
    TapeParameters& parameters;
};

}  // namespace rastrel
