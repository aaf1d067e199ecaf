#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "editor.h"
#include "platform/platform.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSessionManager;

namespace rastrel {

class PictureBox;

// The main window: owns the editor, lays out its controls, turns every click, press and
// key into an editor operation and shows what the editor drew.
class Form1 : public QMainWindow, public View {
    Q_OBJECT
public:
    // Uses the real dialogs and files.
    Form1();
    // Uses the given ones; tests script their answers.
    Form1(Dialogs& dialogs, Files& files);
    ~Form1() override;

    Editor& editor() { return *model; }

    bool check1() const override;
    bool check2() const override;
    void setlabel2(const std::string& text) override;
    void setlabel4(int index, const std::string& text) override;
    void showstrip() override;
    void showgrid() override;

    // The toolbar dispatch; an index outside 0..5 does nothing.
    void command1click(int index);

    std::array<QPushButton*, 6> Command1{};
    PictureBox* PP = nullptr;
    PictureBox* P = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QLabel*, 2> Label4{};
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Form1(Dialogs* givendialogs, Files* givenfiles);
    void createcontrols();
    void createmenus();
    QAction* additem(QMenu* menu, const char* name, const QString& caption, std::function<void()> operation,
                     const QKeySequence& shortcut = {});
    void addseparator(QMenu* menu, const char* name);
    void about();
    void commitdata(QSessionManager& manager);

    std::unique_ptr<Dialogs> owneddialogs;
    std::unique_ptr<Files> ownedfiles;
    Dialogs& dialogs;
    std::unique_ptr<Editor> model;
    bool centred = false;
    bool guardpassed = false;  // the session manager's save question has been answered
};

}  // namespace rastrel
