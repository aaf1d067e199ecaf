#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "document/tapeparameters.h"

namespace rastrel::testing {

// Behaves as the real text boxes do: putting a different text into a box runs that box's
// change handling at once, nested inside the call.
struct FakeTapeDialogView : TapeDialogView {
    TapeDialogPresenter* presenter = nullptr;
    std::string nameBox, addressBox, clearLine, lowBytePoke, highBytePoke;
    bool closed = false;
    std::vector<std::string> refusals;
    std::vector<std::string> questions;
    std::deque<bool> goOn;  // the answers to the questions; none left: go back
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
    void showClearLine(const std::string& text) override { clearLine = text; }
    void showRefusal(const std::string& text) override { refusals.push_back(text); }
    bool askToGoOn(const std::string& question) override
    {
        questions.push_back(question);
        if (goOn.empty())
            return false;
        const bool answer = goOn.front();
        goOn.pop_front();
        return answer;
    }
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
