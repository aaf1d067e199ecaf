#pragma once

#include <algorithm>
#include <string>

#include "document/tapeparameters.h"

namespace rastrel::testing {

// Behaves as the real text boxes do: putting a different text into a box runs that box's
// change handling at once, nested inside the call.
struct FakeParamsView : ParamsView {
    TapParams* params = nullptr;
    std::string box1, box2, label4, label5;
    bool unloaded = false;
    int text2changes = 0;
    int depth = 0, maxdepth = 0;

    std::string text1() const override { return box1; }
    std::string text2() const override { return box2; }
    void settext1(const std::string& text) override
    {
        if (text == box1)
            return;
        box1 = text;
        params->text1change();
    }
    void settext2(const std::string& text) override
    {
        if (text == box2)
            return;
        box2 = text;
        change2();
    }
    void setlabel4(const std::string& text) override { label4 = text; }
    void setlabel5(const std::string& text) override { label5 = text; }
    void unload() override { unloaded = true; }

    void change2()
    {
        ++text2changes;
        maxdepth = std::max(maxdepth, ++depth);
        params->text2change();
        --depth;
    }
    // The user edits a box: its text changes and its change handling runs.
    void type2(const std::string& text)
    {
        box2 = text;
        change2();
    }
    void type1(const std::string& text)
    {
        box1 = text;
        params->text1change();
    }
};

}  // namespace rastrel::testing
