#pragma once

#include <QDialog>

#include "document/tapeparameters.h"

class QCheckBox;
class QLineEdit;
class QLabel;
class QPushButton;

namespace rastrel {

// The tape parameters dialog "Параметры TAP-файла". Enter presses OK (or the button that
// has the focus); Escape and the close box cancel. Its controls are found by their object
// names.
class TapeDialog : public QDialog, private TapeDialogView {
    Q_OBJECT
public:
    explicit TapeDialog(const TapeParameters& initial);

    // What the user chose; accepted is false until OK is pressed.
    const TapeParameters& parameters() const { return chosen; }

private:
    std::string nameText() const override;
    std::string addressText() const override;
    void setNameText(const std::string& text) override;
    void setAddressText(const std::string& text) override;
    void showLowBytePoke(const std::string& text) override;
    void showHighBytePoke(const std::string& text) override;
    void showClearLine(const std::string& text) override;
    void showRefusal(const std::string& text) override;
    bool askToGoOn(const std::string& question) override;
    void closeDialog() override;

    TapeParameters chosen;
    QLineEdit* nameBox = nullptr;
    QLineEdit* addressBox = nullptr;
    QLabel* clearLabel = nullptr;
    QLabel* lowBytePokeLabel = nullptr;
    QLabel* highBytePokeLabel = nullptr;
    TapeDialogPresenter presenter;
};

}  // namespace rastrel
