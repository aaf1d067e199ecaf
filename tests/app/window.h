#pragma once

#include <QAction>
#include <QTest>

#include "fakes.h"
#include "window/mainwindow.h"
#include "window/picturewidget.h"

namespace rastrel::testing {

// The real main window on scripted dialogs and in-memory files, shown.
struct Window {
    ScriptedDialogs dialogs;
    MemFiles files;
    Form1 w{dialogs, files};
    Editor& e = w.editor();

    Window()
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    QAction* item(const char* name) { return w.findChild<QAction*>(QString::fromLatin1(name)); }
    // The strip's drawing area starts inside its two-pixel frame.
    void clickstrip(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w.PP, button, {}, QPoint(x + 2, y + 2));
    }
};

}  // namespace rastrel::testing
