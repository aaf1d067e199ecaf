#pragma once

#include <string>

namespace rastrel {

// What the tape parameters dialog asks for: the tape name, the load address, whether a BASIC
// loader goes first on the tape, and whether the user accepted them (OK) or not (Отмена,
// the close box).
struct TapeParameters {
    double address = 60000;
    std::string name;
    bool accepted = false;
    bool withLoader = false;
};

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
    virtual void closeDialog() = 0;
};

// The logic of the tape parameters dialog: fills the boxes, reads them back into the
// parameters as they change, and shows the POKE lines that switch the Spectrum to the font.
class TapeDialogPresenter {
public:
    TapeDialogPresenter(TapeDialogView& view, TapeParameters& parameters) : view(view), parameters(parameters) {}

    void start();
    void nameChanged();
    void addressChanged();
    void accept();  // OK
    void cancel();  // Отмена

private:
    TapeDialogView& view;
    TapeParameters& parameters;
};

// Decimal text of a number, without a leading blank.
std::string numberText(double value);

}  // namespace rastrel
