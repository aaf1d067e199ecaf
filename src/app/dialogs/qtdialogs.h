#pragma once

#include <QPointer>
#include <optional>

#include "dialogs/filedialog.h"
#include "platform/dialogs.h"

class QCompleter;
class QDialog;
class QDialogButtonBox;
class QFileDialog;
class QWidget;

namespace rastrel {

// "ОК" (the default button, accepting) and "Отмена" (rejecting) for a dialog of the program;
// Qt's Russian translation leaves OK in Latin letters, as in the message boxes.
QDialogButtonBox* okCancelButtons(QDialog& dialog);

// Runs the dialog or message box modally, then gives the keyboard focus back to the window and
// the control that had it. Every dialog of the program is run through it.
int runModal(QDialog& dialog);

// The real message boxes, file dialogs, list questions, number forms and tape parameters
// dialog, owned by the main window. A file dialog takes long to build, so one per mode is
// built once and kept, and set up anew for every call.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner(owner) {}
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    Answer showMessage(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    DialogResult chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                            const std::string& defaultExtension, const std::string& title = "",
                            const std::string& proposedName = "") override;
    TapeParameters askTapeParameters(const TapeParameters& initial) override;
    std::optional<std::size_t> chooseItem(const std::string& text, const std::vector<std::string>& items,
                                          std::size_t preselected, const std::string& title) override;
    std::optional<std::vector<int>> askNumbers(const std::string& text, const std::vector<NumberField>& fields,
                                               const std::string& title) override;

    // Builds the file dialog of the mode ahead of its first use, e.g. while the program is idle.
    void buildFileDialog(FileDialogMode mode);
    // Before the program ends without tearing its windows down: deletes the file dialog shown
    // last, which writes Qt's state of the file dialogs (the folders of "Перейти к:", the
    // places beside the list, the view) for the next run, as each kept dialog does when it
    // goes. The other dialog's state is older, and one never shown holds what it read.
    void keepFileDialogState();

private:
    // A child of the owner, which may delete it first. The completion of its file name box
    // is held apart while the dialog is hidden (see chooseFile).
    struct KeptFileDialog {
        QPointer<QFileDialog> dialog;
        QPointer<QCompleter> completion;
    };
    KeptFileDialog& fileDialog(FileDialogMode mode);

    QWidget* owner;
    KeptFileDialog openDialog;
    KeptFileDialog saveDialog;
    QPointer<QFileDialog> lastShown;
    // The size the file dialogs were last left at, in this run or the one before; read once.
    std::optional<FileDialogLayout> keptLayout;
};

}  // namespace rastrel
