/*
 * Gives Editor's clipboard commands empty bodies, so calls change nothing.
 */
#include "font/editor.h"

namespace rastrel {

void Editor::cut() {}
void Editor::copy() {}
void Editor::pastechar() {}
void Editor::deletechar() {}

}  // namespace rastrel
