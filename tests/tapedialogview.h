#pragma once

#include <algorithm>
#include <string>

#include "document/tapeparameters.h"

namespace rastrel::testing {

// Behaves as the real text boxes do: putting a different text into a box runs that box's
// change handling at once, nested inside the call.
struct FakeTapeDialogView : TapeDialogView {
    TapeDialogPresenter* presenter = nullptr;
    std::string nameBox, addressBox, lowBytePoke, highBytePoke;
    bool closed = false;
    int addressChanges = 0;
    int depth = 0, maxDepth = 0;

    std::string nameText() const override { return nameBox; }
    std::string addressText() const override { return addressBox; }
    void setNameText(const std::string& text) override
    {
        if (text == nameBox)
            return;
        nameBox = text;
        presenter->nameChanged();
    }
    void setAddressText(const std::string& text) override
    {
        if (text == addressBox)
            return;
        addressBox = text;
        addressChanged();
    }
    void showLowBytePoke(const std::string& text) override { lowBytePoke = text; }
    void showHighBytePoke(const std::string& text) override { highBytePoke = text; }
    void closeDialog() override { closed = true; }

    void addressChanged()
    {
        ++addressChanges;
        maxDepth = std::max(maxDepth, ++depth);
        presenter->addressChanged();
        --depth;
    }
    // The user edits a box: its text changes and its change handling runs.
    void typeAddress(const std::string& text)
    {
        addressBox = text;
        addressChanged();
    }
    void typeName(const std::string& text)
    {
        nameBox = text;
        presenter->nameChanged();
    }
};

}  // namespace rastrel::testing
