#pragma once

#include "document/document.h"
#include "document/documentcommands.h"
#include "document/recentfiles.h"
#include "render/renderer.h"
#include "session/editsession.h"

namespace rastrel {

class Dialogs;
class EditorView;
class Files;
class Settings;
class SystemClipboard;

// Everything the main window drives, wired together: the document, the editing session
// on it, the renderer that draws for it, and the File menu's commands. The window turns
// its events into calls on these parts and shows the renderer's canvases.
class Editor {
public:
    Editor(EditorView& view, Dialogs& dialogs, Files& files, SystemClipboard& clipboard, Settings& settings);

    // Run once before the window first shows: the program starts on the font of New.
    // A new document is made in layers, each its own: Font::replaceSets (for Open,
    // decodeFontFile) gives the font its sets; EditSession::beginDocument takes the font for
    // saved (Document::markSaved; Open's file bytes themselves) and begins editing it at set
    // 0, "!", black on white, with an empty history, everything drawn;
    // DocumentCommands::replaceDocument (Open's replaceDocumentByFile), the one path that
    // New, Open, Import, a file named at start or dropped and this start take, does both and
    // sets the document's file.
    void start();

    Document document;
    Renderer renderer;
    EditSession session;
    RecentFiles recentFiles;  // the fonts opened or saved last, kept in the settings
    DocumentCommands commands;
};

}  // namespace rastrel
