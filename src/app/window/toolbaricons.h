#pragma once

#include <QIcon>

namespace rastrel {

// The 24 x 24 pictures of the toolbar buttons Command1(0) .. Command1(5).
QIcon toolbaricon(int index);

// The program's own icon, in every size it is drawn in.
QIcon appicon();

}  // namespace rastrel
