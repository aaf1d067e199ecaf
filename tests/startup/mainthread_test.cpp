#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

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

// A session bus that takes connections and never answers; -1 when it cannot be made.
int silentBus(const std::string& path)
{
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (listener < 0 || path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

}  // namespace

// The warm-up starts its threads before the application object exists, and one of them
// connects to the session bus at once. Until the application object exists, Qt takes the
// first thread that asks for its Qt thread as its main thread; were it the bus's, the
// application object would be made on a thread Qt does not take for the main one, as came
// about now and then at a real start. Here the application object is made while the bus's
// connection is surely under way: Qt's thread for it runs, and the bus does not answer until
// the application object has been made (or a while has passed). In a program of its own: Qt
// takes its main thread once.
TEST(StartupWarmup, LeavesQtItsMainThread)
{
    qInstallMessageHandler(keepMessage);
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string busPath = home.path().toStdString() + "/bus";
    const int bus = silentBus(busPath);
    ASSERT_GE(bus, 0) << std::strerror(errno);
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString("unix:path=" + busPath));
    rastrel::StartupWarmup warmup;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!threadNamed("QDBusConnection") && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    // Closed, the bus ends the connection that waits on it, and the warm-up can end.
    std::atomic<bool> made = false;
    std::thread closer([&] {
        const auto latest = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!made && std::chrono::steady_clock::now() < latest)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        close(bus);
    });
    int argc = 1;
    char name[] = "main_thread_tests";
    char* argv[] = {name, nullptr};
    {
        QApplication app(argc, argv);
        made = true;
        const rastrel::StartupWarmup::Running running = warmup.applicationCreated();
        EXPECT_EQ(app.thread(), QThread::currentThread());
    }
    closer.join();
    qInstallMessageHandler(nullptr);
    const QString said = messages.join(QLatin1Char('\n'));
    EXPECT_FALSE(said.contains(QStringLiteral("main() thread"))) << said.toStdString();
}
