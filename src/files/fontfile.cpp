/*
 * Answers false to both saving and reading, without touching a file.
 */
#include "font/editor.h"

namespace rastrel {

bool Editor::savefont() { return false; }
bool Editor::readfont(const std::string&) { return false; }

}  // namespace rastrel
