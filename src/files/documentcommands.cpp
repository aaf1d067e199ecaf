/*
 * Gives Editor's document commands fixed outcomes without doing any work: saveprompt answers true,
 * the other bool ones false.
 */
#include "font/editor.h"

namespace rastrel {

bool Editor::saveprompt(const std::string&) { return true; }
void Editor::filenew() {}
void Editor::fileopen() {}
bool Editor::filesave() { return false; }
bool Editor::filesaveas() { return false; }
bool Editor::closeguard() { return false; }

}  // namespace rastrel
