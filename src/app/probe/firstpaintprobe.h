#pragma once

class QWidget;

namespace rastrel {

// For the start-up and exit benchmarks: when the environment variable RASTREL_FIRST_PAINT_FD
// names an open file descriptor, the CLOCK_MONOTONIC time in nanoseconds at which the
// window's first frame has reached the window system is written to it as a line of decimal
// text; the program then goes on as usual. When the window is closed later (hidden, not
// minimised), the time at which it has gone from the window system follows as a second line
// and the descriptor is closed. Unset, nothing is watched; the one cost is reading the
// variable.
void reportFirstPaint(QWidget& window);

}  // namespace rastrel
