#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace rastrel {

// The real message boxes, file dialogs and tape parameters dialog, owned by the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner(owner) {}

    Answer showMessage(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    DialogResult chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                            const std::string& defaultExtension, const std::string& title = "") override;
    TapeParameters askTapeParameters(const TapeParameters& initial) override;

private:
    QWidget* owner;
};

}  // namespace rastrel
