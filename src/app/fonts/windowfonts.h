#pragma once

#include <QFont>

namespace rastrel {

// The two fonts of the window's controls, and how they are chosen: the platform's sans
// serif at the largest pixel size whose captions fit their boxes, and a bold one at the
// largest point size whose widest text, the code "127", fits its box.
struct WindowFonts {
    QFont captions;
    QFont labels;
};

// The fonts the windows use, every candidate measured, largest first, when first asked: at
// start in a thread of the warm-up (StartupWarmup), while the first window is being made.
const WindowFonts& windowFonts();

}  // namespace rastrel
