#include "editor.h"

namespace rastrel {

Editor::Editor(EditorView& view, Dialogs& dialogs, Files& files)
    : session(document, renderer, view, dialogs), commands(document, session, dialogs, files)
{
}

void Editor::start() { commands.start(); }

}  // namespace rastrel
