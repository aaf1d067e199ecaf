#pragma once

#include <QIcon>

namespace rastrel {

// The 24 x 24 picture of the toolbar button that runs the action of that object name;
// none for an action the toolbar does not carry.
QIcon toolbarIcon(const QString& actionName);
// The same picture as a button shows it: the ground round the drawing (the light grey
// reached from the edges) made transparent, so the button's own face, hover, press and
// focus frame show through. Light grey inside the drawing stays.
QIcon toolbarButtonIcon(const QString& actionName);

// The program's own icon, in every size it is drawn in.
QIcon applicationIcon();

// The program's icon in the sizes a window's frame and task bar show, 16, 32 and 48
// pixels, made from pixels built into the program: no image decoder is loaded, and the
// window system is sent 14 KB, not the 358 KB of every size.
QIcon applicationWindowIcon();

}  // namespace rastrel
