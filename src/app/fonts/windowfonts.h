#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <functional>

namespace rastrel {

// The two fonts of the window's controls, and how they are chosen: the platform's sans
// serif at the largest pixel size whose captions fit their boxes, and a bold one at the
// largest point size whose widest text, the code "127", fits its box.
struct WindowFonts {
    QFont captions;
    QFont labels;
};

// The fonts the windows use, chosen when first asked: at start in a thread of the warm-up
// (StartupWarmup), while the first window is being made. Measuring every candidate, largest
// first, holds Qt's font database, which the window's own first texts need, for several
// milliseconds; so the choice the last start measured under the same conditions
// (windowFontsMeasuredFor) is taken when there is one, and measured again after the first
// frame (confirmWindowFonts).
const WindowFonts& windowFonts();

// What a choice depends on beyond what the fonts' files hold: the program's and Qt's
// versions, the resolution, the application's font, the platform's sans serif and the
// installed families.
QString windowFontsMeasuredFor();

// Called once the first window has been drawn. A choice just measured is kept for the next
// start. One taken from the last start is measured again, as soon as the events queued by
// then are handled: in this thread, whose engines of the two chosen fonts are made by now
// (a thread of its own would make every engine again, and hold half a megabyte more at the
// start). When the fonts measure otherwise now (their files or their rendering changed),
// the new choice is kept and taken, and `changed` runs, unless the receiver has gone.
void confirmWindowFonts(QObject* receiver, std::function<void()> changed);

}  // namespace rastrel
