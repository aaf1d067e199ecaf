#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "startup/startupwarmup.h"

namespace {

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) { messages << message; }

// Whether a thread of this process has the name, read from the system: asking Qt would make
// the asking thread one of Qt's.
bool threadNamed(const std::string& name)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            return true;
    }
    return false;
}

}  // namespace

// The warm-up starts its threads before the application object exists, and one of them
// connects to the session bus at once. Until the application object exists, Qt takes the
// first thread that asks for its Qt thread as its main thread; were it the bus's, the
// application object would be made on a thread Qt does not take for the main one, as came
// about now and then at a real start. Here the application object is made while the bus's
// connection is surely under way: once Qt's thread for it runs, while no bus is found and one
// is looked for through an X display that is not there. In a program of its own: Qt takes its
// main thread once.
TEST(StartupWarmup, LeavesQtItsMainThread)
{
    qInstallMessageHandler(keepMessage);
    const QTemporaryDir settingsHome;
    qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", settingsHome.path().toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DISPLAY", ":4242");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    rastrel::StartupWarmup warmup;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!threadNamed("QDBusConnection") && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    int argc = 1;
    char name[] = "main_thread_tests";
    char* argv[] = {name, nullptr};
    {
        QApplication app(argc, argv);
        const rastrel::StartupWarmup::Running running = warmup.applicationCreated();
        EXPECT_EQ(app.thread(), QThread::currentThread());
    }
    qInstallMessageHandler(nullptr);
    const QString said = messages.join(QLatin1Char('\n'));
    EXPECT_FALSE(said.contains(QStringLiteral("main() thread"))) << said.toStdString();
}
