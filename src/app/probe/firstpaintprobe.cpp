#include "probe/firstpaintprobe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#ifdef RASTREL_HAS_XCB
#include <xcb/xcb.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace rastrel {

namespace {

// The first frame is painted and sent to the window system within the handling of one
// event, the top-level widget's paint event among it; a call queued from there runs once
// that handling is over. A round trip to the X server then waits until it has taken the
// frame. Not QGuiApplication::sync(): that handles the pending events first, and with them
// whatever the program does once its first frame is out, which the time would then include.
// A widget is hidden on the window system before its hide event is sent, so at the hide
// that a close makes (not a spontaneous one, as minimising sends) the same round trip waits
// until the window has gone from the screen.
void waitForWindowSystem()
{
#ifdef RASTREL_HAS_XCB
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return;
    }
#endif
    QGuiApplication::sync();
}

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(int fd, QObject* parent) : QObject(parent), fd(fd) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            QMetaObject::invokeMethod(this, [this] { report(false); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && seen && fd >= 0) {
            report(true);
        }
        return false;
    }

private:
    void report(bool last)
    {
        waitForWindowSystem();
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%lld\n",
                                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (write(fd, text, static_cast<std::size_t>(length)) != length)
            std::perror("RASTREL_FIRST_PAINT_FD");
        if (last) {
            close(fd);
            fd = -1;
        }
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
