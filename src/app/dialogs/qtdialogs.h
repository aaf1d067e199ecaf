#pragma once

#include "platform/platform.h"

class QWidget;

namespace rastrel {

// The real message boxes, file dialogs and tape parameters dialog, owned by the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner(owner) {}
    Answer msgbox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    DialogResult filedialog(int mode, const std::string& folder, const FilterTable& filters,
                            const std::string& defext) override;
    void showform2(Editor& form1) override;

private:
    QWidget* owner;
};

}  // namespace rastrel
