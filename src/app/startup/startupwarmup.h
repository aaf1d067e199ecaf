#pragma once

#include <array>
#include <future>
#include <thread>

namespace rastrel {

// Makes, in three threads beside the one that starts Qt and builds the window, the slow first
// uses of what needs no window. Before the application object exists: fontconfig's set-up
// (its configuration files and font caches), the connection to the session bus (which the
// accessibility bridge and the menu bar ask) and, on X11, the loading of the platform
// plugin's libraries. Once it exists: the loading of the image format plugins (the
// menu bar's standard icon is read through them), and the filling of Qt's font database with
// the measuring of the fonts the window's controls take (windowFonts) and of the status
// bar's texts. Each of these is shared between threads and locked, so the window's own first
// use waits at most for what is left of the work, and the window shows sooner. Made before
// the application object:
//     StartupWarmup warmup;  // on the thread that goes on to make the application object
//     QApplication app(argc, argv);
//     const StartupWarmup::Running running = warmup.applicationCreated();
// The threads are waited for when running goes, before the application object.
class StartupWarmup {
public:
    StartupWarmup();
    ~StartupWarmup();
    StartupWarmup(const StartupWarmup&) = delete;
    StartupWarmup& operator=(const StartupWarmup&) = delete;

    class [[nodiscard]] Running {
    public:
        explicit Running(StartupWarmup& warmup) : warmup(warmup) {}
        ~Running() { warmup.finish(); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        StartupWarmup& warmup;
    };
    Running applicationCreated();

private:
    void finish();

    std::promise<bool> application;
    std::shared_future<bool> created;
    bool told = false;
    std::array<std::thread, 3> workers;
};

}  // namespace rastrel
