/*
 * Accepts the grid's mouse events and cell painting without changing any state.
 */
#include "font/editor.h"

namespace rastrel {

void Editor::gridmousedown(int, double, double) {}
void Editor::gridmousemove(double, double) {}
void Editor::gridmouseup() {}
void Editor::paintcell(double, double) {}

}  // namespace rastrel
