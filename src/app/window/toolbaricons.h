#pragma once

#include <QIcon>

namespace rastrel {

// The 24 x 24 pictures of the six toolbar buttons, from the left.
QIcon toolbarIcon(int index);

// The program's own icon, in every size it is drawn in.
QIcon applicationIcon();

}  // namespace rastrel
