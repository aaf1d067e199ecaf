#include "startup/startupwarmup.h"

#include "fonts/windowfonts.h"
#include "window/statustextwidths.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>
#include <QThread>
#include <dlfcn.h>
#ifdef RASTREL_HAS_DBUS
#include <QDBusConnection>
#endif
#ifdef RASTREL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace rastrel {

namespace {

// The X11 platform plugin's library with the X libraries it links: loaded here while the
// application object reads its arguments and looks for its plugins, the plugin's own load
// finds them mapped and linked. Not where Qt will choose another platform: the libraries
// would only take memory.
void preloadPlatformLibraries()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!(platform.isEmpty() || platform.startsWith("xcb")) || qgetenv("DISPLAY").isEmpty() ||
        qgetenv("XDG_SESSION_TYPE") == "wayland")
        return;
    dlopen("libQt" QT_STRINGIFY(QT_VERSION_MAJOR) "XcbQpa.so." QT_STRINGIFY(QT_VERSION_MAJOR), RTLD_LAZY | RTLD_LOCAL);
}

}  // namespace

// Each thread does its work in the order the window needs it. The fonts are the longest
// chain and wait for nothing else: fontconfig's set-up, then the font database, the choice of
// the controls' fonts (the last start's choice, or every candidate measured: only the two
// chosen are the window's, which its own thread makes again as it first draws with them, as
// Qt keeps its font engines by thread) and the widths of the status bar's fields.
//
// The session bus is connected at once, while the application object is made: Qt's bus
// connections live in a thread of their own that needs no application object. Connected
// once the application object existed, the connection ran beside the building of the window
// and held it up by about 2 ms: where no bus runs, libdbus forks to start one, and the fork
// holds the memory allocator's locks. Made now, it runs while the application object waits on
// the X server. Before the threads start, the calling thread asks for its Qt thread: until
// the application object exists, Qt takes the first thread that does as its main thread, and
// the bus's thread would otherwise be it now and then.
StartupWarmup::StartupWarmup() : created(application.get_future().share())
{
    QThread::currentThread();
    workers = {std::thread([created = created] {
                   preloadPlatformLibraries();
                   if (!created.get())
                       return;
                   // Finding the reader of a picture by its contents loads every image format
                   // plugin.
                   QImageReader(QStringLiteral(":/icons/rastrel-16.png")).format();
               }),
               std::thread([] {
#ifdef RASTREL_HAS_DBUS
                   QDBusConnection::sessionBus();
#endif
               }),
               std::thread([created = created] {
#ifdef RASTREL_HAS_FONTCONFIG
                   FcInit();
#endif
                   if (!created.get())
                       return;
                   QFontDatabase::families();
                   windowFonts();
                   statusTextWidths();
               })};
}

StartupWarmup::Running StartupWarmup::applicationCreated()
{
    told = true;
    application.set_value(true);
    return Running(*this);
}

void StartupWarmup::finish()
{
    if (!told) {
        told = true;
        application.set_value(false);
    }
    for (std::thread& thread : workers)
        if (thread.joinable())
            thread.join();
}

StartupWarmup::~StartupWarmup() { finish(); }

}  // namespace rastrel
