#pragma once

#include <QIcon>

namespace rastrel {

// The 24 x 24 pictures of the six toolbar buttons, from the left.
QIcon toolbarIcon(int index);
// The same picture as a button shows it: the ground round the drawing (the light grey
// reached from the edges) made transparent, so the button's own face, hover, press and
// focus frame show through. Light grey inside the drawing stays.
QIcon toolbarButtonIcon(int index);

// The program's own icon, in every size it is drawn in.
QIcon applicationIcon();

}  // namespace rastrel
