/*
 * Sets up the Qt application, shows the main window and runs the event loop, whose result becomes
 * the exit code.
 */
#include <QApplication>

#include "ui/application.h"
#include "ui/form1.h"
#include "ui/toolbaricons.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    QApplication::setWindowIcon(rastrel::appicon());
    QApplication::setDesktopFileName(QStringLiteral("rastrel"));
    // Done before the form is built, so Qt texts looked up during its construction can already be
    // translated.
    rastrel::installtranslation(app);
    rastrel::Form1 form1;
    form1.show();
    return app.exec();
}
