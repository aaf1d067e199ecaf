#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "dialogs/qtdialogs.h"
#include "modal.h"
#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Each kind of dialog the program shows, opened over the window and closed from the keyboard.
struct DialogCase {
    const char* name;
    std::function<void(QtDialogs&)> open;
};

const DialogCase dialogCases[] = {
    {"message box", [](QtDialogs& d) { d.showMessage("Сохранить изменения?", Buttons::yesNoCancel, Icon::none, ""); }},
    {"file dialog",
     [](QtDialogs& d) { d.chooseFile(FileDialogMode::open, QDir::tempPath().toStdString(), {{"Все файлы", "*"}}, ""); }},
    {"tape dialog", [](QtDialogs& d) { d.askTapeParameters(TapeParameters{}); }},
    {"list question", [](QtDialogs& d) { d.chooseItem("Выберите блок", {"Блок 1", "Блок 2"}, 0, ""); }},
    {"number form", [](QtDialogs& d) { d.askNumbers("Сдвиг", {{"Вправо:", -7, 7, 0}}, "Сдвиг"); }},
};

// The window has the focus itself again. A kept dialog, hidden, still counts the window it
// belongs to as active (QWidget::isActiveWindow) as long as it has the focus.
bool focusBackIn(QWidget& window)
{
    return QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); });
}

}  // namespace

// Without a window manager a closed dialog left no window with the keyboard focus: the keys
// went nowhere until the pointer entered a window.
TEST(FocusReturn, EveryDialogGivesTheFocusBackToTheControlThatHadIt)
{
    for (const DialogCase& c : dialogCases)
        for (const char* control : {"editGrid", "autoStoreBox"}) {
            SCOPED_TRACE(std::string(c.name) + " over " + control);
            Window t;
            t.w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w));
            QWidget* focused = t.find<QWidget>(control);
            focused->setFocus();
            QtDialogs dialogs(&t.w);
            bool shown = false;
            whenShown<QDialog>([&shown](QDialog* dialog) {
                shown = true;
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            c.open(dialogs);
            ASSERT_TRUE(shown);
            EXPECT_TRUE(focusBackIn(t.w));
            EXPECT_EQ(QApplication::focusWidget(), focused);
        }
}

// The box of the About item, closed with Enter, and the keys reach the window again.
TEST(FocusReturn, KeysReachTheWindowAfterAMessageBoxClosedWithEnter)
{
    MainWindow w;  // with its own dialogs
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* grid = w.findChild<QWidget*>(QStringLiteral("editGrid"));
    grid->setFocus();
    whenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    w.findChild<QAction*>(QStringLiteral("aboutAction"))->trigger();
    ASSERT_TRUE(focusBackIn(w));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.editor().session.selection().count(), 96);
}
