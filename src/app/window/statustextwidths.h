#pragma once

#include <QFont>
#include <array>

namespace rastrel {

// The widest text each field of the main window's status bar can show (the set position,
// the character, the cell under the pointer), measured once in the application's font: at
// start in a thread of the warm-up (StartupWarmup), before the first window is laid out.
struct StatusTextWidths {
    QFont font;
    std::array<int, 3> widest {};
};
const StatusTextWidths& statusTextWidths();

// The advance of the widest text of the field, by its number, in the font.
int widestStatusText(const QFont& font, int field);

}  // namespace rastrel
