#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "clipboard/clipboardhandoff.h"
#include "commandline.h"
#include "probe/firstpaintprobe.h"
#include "startup/startupwarmup.h"
#include "window/mainwindow.h"
#include "window/toolbaricons.h"

int main(int argc, char* argv[])
{
    // Before QApplication, which needs a display: --help, --version and the errors of the
    // command line are answered without one.
    const rastrel::CommandLine commandLine = rastrel::readCommandLine(argc, argv);
    if (const std::optional<int> exitCode = rastrel::answerWithoutEditor(commandLine))
        return *exitCode;
    rastrel::StartupWarmup warmup;
    QApplication app(argc, argv);
    const rastrel::StartupWarmup::Running warming = warmup.applicationCreated();
    rastrel::setApplicationNames();
    QApplication::setWindowIcon(rastrel::applicationWindowIcon());
    QApplication::setDesktopFileName(QStringLiteral("rastrel"));
    rastrel::installRussianTranslation(app);
    rastrel::MainWindow window;
    rastrel::reportFirstPaint(window);
    window.show();
    if (commandLine.fileToOpen)
        window.openAtStart(*commandLine.fileToOpen);
    const int exitCode = app.exec();
    // Everything the user keeps is kept by now: the fonts are written when saved, the settings
    // as they change; what the window's end leaves for the next run is done here, and the
    // clipboard goes to the desktop's clipboard manager. The rest of the teardown (the
    // widgets, the window system's resources, the libraries) only frees what the end of the
    // process frees at once, and under load took longer than the close itself.
    window.finishForExit();
    rastrel::beforeExit();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
