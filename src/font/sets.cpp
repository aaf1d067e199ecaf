/*
 * Gives Editor's set commands empty bodies, so calls change nothing.
 */
#include "font/editor.h"

namespace rastrel {

void Editor::addfont() {}
void Editor::delfont() {}
void Editor::nextset() {}
void Editor::prevset() {}

}  // namespace rastrel
