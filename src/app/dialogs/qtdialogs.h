#pragma once

#include <QPointer>

#include "platform/dialogs.h"

class QFileDialog;
class QWidget;

namespace rastrel {

// The real message boxes, file dialogs and tape parameters dialog, owned by the main window.
// A file dialog takes long to build, so one per mode is built once and kept, and
// reconfigured for every call.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner(owner) {}
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    Answer showMessage(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    DialogResult chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                            const std::string& defaultExtension) override;
    TapeParameters askTapeParameters(const TapeParameters& initial) override;

    // Builds the file dialog of the mode ahead of its first use, e.g. while the program is idle.
    void buildFileDialog(FileDialogMode mode);

private:
    QFileDialog& fileDialog(FileDialogMode mode);

    QWidget* owner;
    // Children of the owner, which may delete them first.
    QPointer<QFileDialog> openDialog;
    QPointer<QFileDialog> saveDialog;
};

}  // namespace rastrel
