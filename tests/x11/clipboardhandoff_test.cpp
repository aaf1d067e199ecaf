// The hand-over of the clipboard to the desktop's clipboard manager, on a real X server (an
// Xvfb of the test's own) with a clipboard manager of the test's own (clipboardmanager.h).

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "clipboard/clipboardhandoff.h"
#include "clipboard/qtclipboard.h"
#include "x11/clipboardmanager.h"

namespace {

using rastrel::testing::ClipboardManager;

// Two glyphs as the clipboard carries them, with a stray value kept as it is.
const std::string copiedGlyphs = std::string(64, '\1') + std::string(63, '\0') + '\7';

void copy()
{
    rastrel::QtClipboard clipboard;
    clipboard.put(copiedGlyphs, "########\n");
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
}

}  // namespace

// The manager has the copy while the program still runs; at the exit the program lets go of
// the clipboard, so Qt has nothing left to hand over and to wait for.
TEST(ClipboardHandoff, ACopyReachesTheManagerAtOnceAndTheExitLeavesItThere)
{
    ClipboardManager manager;
    copy();
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.saved() == copiedGlyphs; }, 10000));
    rastrel::beforeExit();
    EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
}

// A save still under way when the program ends is waited for: the copy is not lost.
TEST(ClipboardHandoff, TheExitWaitsForASaveUnderWay)
{
    ClipboardManager manager(std::chrono::milliseconds(300));
    copy();
    rastrel::beforeExit();
    EXPECT_EQ(manager.saved(), copiedGlyphs);
    EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
}

// Without a clipboard manager nothing is asked, and the program keeps the clipboard to its end
// as before.
TEST(ClipboardHandoff, WithoutAManagerTheClipboardStaysTheProgramsToTheEnd)
{
    copy();
    rastrel::beforeExit();
    EXPECT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    // A manager that comes later is asked by the next copy.
    ClipboardManager manager;
    copy();
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.saved() == copiedGlyphs; }, 10000));
}

// A manager that came after the copy is handed it at the exit, as Qt's own hand-over would.
TEST(ClipboardHandoff, AManagerThatCameAfterTheCopyIsHandedItAtTheExit)
{
    copy();
    ClipboardManager manager;
    rastrel::beforeExit();
    EXPECT_EQ(manager.saved(), copiedGlyphs);
    EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
}

// Text selected in a line (PRIMARY) is let go at the exit: no manager saves it, and Qt would
// wait for the manager while the program owns it.
TEST(ClipboardHandoff, TheExitLetsGoOfTheSelectedText)
{
    ClipboardManager manager;
    QGuiApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsSelection());
    rastrel::beforeExit();
    EXPECT_FALSE(QGuiApplication::clipboard()->ownsSelection());
}

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest does to find them) needs no X server.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // An X server of the test's own: it tells its display number on a pipe, and ends with
    // this process, however this one ends, so that no server is left holding its output.
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return 2;
    const std::string fd = std::to_string(pipefd[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    std::vector<char*> argp;
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t server = fork();
    if (server < 0)
        return 2;
    if (server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(2);
        close(pipefd[0]);
        execvp("Xvfb", argp.data());
        _exit(127);
    }
    close(pipefd[1]);
    std::string display;
    char ch = 0;
    while (read(pipefd[0], &ch, 1) == 1 && ch != '\n')
        display += ch;
    close(pipefd[0]);
    if (display.empty()) {
        std::fprintf(stderr, "Xvfb cannot be started (scripts/deps.sh installs it)\n");
        return 2;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
    return result;
}
