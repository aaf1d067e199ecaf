#include "startup/startupwarmup.h"

#include "fonts/windowfonts.h"
#include "window/statustextwidths.h"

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
    : created(application.get_future().share()), worker([created = created] {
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
      }),
      // Beside it, once the font database is filled, the choice of the controls' fonts (of the
      // candidates measured only the two chosen are the window's, which its own thread makes
      // again as it first draws with them: Qt keeps its font engines by thread) and the widths
      // of the status bar's fields.
      fontWorker([created = created] {
          if (!created.get())
              return;
          windowFonts();
          statusTextWidths();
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
    for (std::thread* thread : {&worker, &fontWorker})
        if (thread->joinable())
            thread->join();
}

StartupWarmup::~StartupWarmup() { finish(); }

}  // namespace rastrel
