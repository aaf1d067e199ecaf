#include "startup/startupwarmup.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>
#ifdef RASTREL_HAS_DBUS
#include <QDBusConnection>
#endif
#ifdef RASTREL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace rastrel {

// In the order the window needs them: the session bus at its first label, the font
// database when it is first laid out, the plugins at its menu bar.
StartupWarmup::StartupWarmup()
    : worker([created = application.get_future()]() mutable {
#ifdef RASTREL_HAS_FONTCONFIG
          FcInit();
#endif
          if (!created.get())
              return;
#ifdef RASTREL_HAS_DBUS
          QDBusConnection::sessionBus();
#endif
          QFontDatabase::families();
          // Finding the reader of a picture by its contents loads every image format plugin.
          QImageReader(QStringLiteral(":/icons/rastrel-16.png")).format();
      })
{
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
    if (worker.joinable())
        worker.join();
}

StartupWarmup::~StartupWarmup() { finish(); }

}  // namespace rastrel
