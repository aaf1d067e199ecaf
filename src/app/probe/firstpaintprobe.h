#pragma once

class QWidget;

namespace rastrel {

// For the start-up benchmark: when the environment variable RASTREL_FIRST_PAINT_FD names an
// open file descriptor, the CLOCK_MONOTONIC time in nanoseconds at which the window's first
// frame has reached the window system is written to it as decimal text; the program then
// goes on as usual (the benchmark ends it). Unset, nothing is watched; the one cost is
// reading the variable.
void reportFirstPaint(QWidget& window);

}  // namespace rastrel
