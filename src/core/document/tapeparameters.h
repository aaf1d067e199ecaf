#pragma once

#include <string>

namespace rastrel {

class Editor;

// What the tape parameters logic needs of its window. Texts are UTF-8. Putting a different
// text into a box is a change of that box: the window runs the box's change handling again
// from inside settext1 or settext2, before they return.
class ParamsView {
public:
    virtual ~ParamsView() = default;
    virtual std::string text1() const = 0;
    virtual std::string text2() const = 0;
    virtual void settext1(const std::string& text) = 0;
    virtual void settext2(const std::string& text) = 0;
    virtual void setlabel4(const std::string& text) = 0;
    virtual void setlabel5(const std::string& text) = 0;
    virtual void unload() = 0;  // closes the window
};

// The tape parameters dialog: the name and load address of the tape image, handed back
// through form1.NM, form1.AD and form1.OT.
class TapParams {
public:
    TapParams(ParamsView& view, Editor& form1) : view(view), form1(form1) {}

    void load();
    void text1change();
    void text2change();
    void command1click();  // OK
    void command2click();  // Отмена

private:
    ParamsView& view;
    Editor& form1;
};

// Decimal text of a number, without a leading blank.
std::string numbertext(double value);

}  // namespace rastrel
