#pragma once

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include "fakes.h"
#include "window/mainwindow.h"
#include "window/picturewidget.h"

namespace rastrel::testing {

// An item's caption as the menu shows it, without the mark of its accelerator letter and
// without the keys a menu shows after a tab.
inline QString caption(const QAction* item) { return item->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')); }

// What a window of a test starts from: the settings of the run cleared, so it has no recent
// files and the default size, or those the last window left, as the next run of the program.
enum class StartSettings { cleared, kept };

// The real main window on scripted dialogs and in-memory files, shown.
struct Window {
    ScriptedDialogs dialogs;
    MemFiles files;
    // The system's clipboard is the process's, so each window starts on an empty one.
    bool clipboardEmptied = (QGuiApplication::clipboard()->clear(), true);
    bool settingsCleared;
    MainWindow w{dialogs, files};
    Editor& e = w.editor();
    FakeLauncher launcher;  // never the system's emulator
    bool launcherGiven = (w.useLauncher(launcher), true);

    explicit Window(StartSettings start = StartSettings::cleared)
        : settingsCleared(start == StartSettings::cleared && (QSettings().clear(), true))
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // The window's controls, by object name; a missing one fails the test that asks for it.
    template <class Widget>
    Widget* find(const char* name)
    {
        Widget* found = w.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* item(const char* name) { return find<QAction>(name); }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    QLabel* label(const char* name) { return find<QLabel>(name); }
    QCheckBox* checkBox(const char* name) { return find<QCheckBox>(name); }
    PictureWidget* strip() { return find<PictureWidget>("characterStrip"); }
    PictureWidget* grid() { return find<PictureWidget>("editGrid"); }
    // The title as the desktop shows it, Qt's mark of unsaved work put in.
    QString shownTitle() { return w.windowHandle()->title(); }
    // The strip's drawing area starts inside its two-pixel frame.
    void clickStrip(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(strip(), button, {}, QPoint(x + 2, y + 2));
    }
};

}  // namespace rastrel::testing
