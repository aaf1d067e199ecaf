#pragma once

#include <QDialog>

#include "document/tapeparameters.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rastrel {

// The tape parameters dialog "Параметры TAP-файла". Neither button answers Enter or
// Escape; the close box cancels.
class Form2 : public QDialog, private ParamsView {
    Q_OBJECT

public:
    explicit Form2(Editor& form1);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string text1() const override;
    std::string text2() const override;
    void settext1(const std::string& text) override;
    void settext2(const std::string& text) override;
    void setlabel4(const std::string& text) override;
    void setlabel5(const std::string& text) override;
    void unload() override;

    TapParams params;
};

}  // namespace rastrel
