#include "font/editor.h"

namespace rastrel {

void Editor::totap() {}

}  // namespace rastrel
