/*
 * Gives the glyph transforms of Editor empty bodies, so a call leaves the glyph unchanged.
 */
#include "font/editor.h"

namespace rastrel {

void Editor::invert() {}
void Editor::vertmir() {}
void Editor::hormir() {}
void Editor::leftrotate() {}
void Editor::rightrotate() {}
void Editor::sup() {}
void Editor::sdown() {}
void Editor::sleft() {}
void Editor::sright() {}

}  // namespace rastrel
