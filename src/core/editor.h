#pragma once

#include "document/document.h"
#include "document/documentcommands.h"
#include "render/renderer.h"
#include "session/editsession.h"

namespace rastrel {

class Dialogs;
class EditorView;
class Files;

// Everything the main window drives, wired together: the document, the editing session
// on it, the renderer that draws for it, and the File menu's commands. The window turns
// its events into calls on these parts and shows the renderer's canvases.
class Editor {
public:
    Editor(EditorView& view, Dialogs& dialogs, Files& files);

    // Run once before the window first shows.
    void start();

    Document document;
    Renderer renderer;
    EditSession session;
    DocumentCommands commands;
};

}  // namespace rastrel
