#include "probe/firstpaintprobe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace rastrel {

namespace {

// The first frame is painted and sent to the window system within the handling of one
// event, the top-level widget's paint event among it; a call queued from there runs once
// that handling is over. The round trip of sync() then waits until the window system has
// taken the frame.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(int fd, QObject* parent) : QObject(parent), fd(fd) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            QMetaObject::invokeMethod(this, &FirstPaintWatch::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report()
    {
        QGuiApplication::sync();
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%lld\n",
                                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (write(fd, text, static_cast<std::size_t>(length)) != length)
            std::perror("RASTREL_FIRST_PAINT_FD");
        close(fd);
    }

    int fd;
    bool seen = false;
};

}  // namespace

void reportFirstPaint(QWidget& window)
{
    const char* named = std::getenv("RASTREL_FIRST_PAINT_FD");
    if (!named || !*named)
        return;
    window.installEventFilter(new FirstPaintWatch(std::atoi(named), &window));
}

}  // namespace rastrel
