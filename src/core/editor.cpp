/*
 * Wires the parts together and has the view shown the file path and the modified mark after each
 * assignment to either.
 */
#include "editor.h"

#include "platform/editorview.h"

namespace rastrel {

Editor::Editor(EditorView& view, Dialogs& dialogs, Files& files, SystemClipboard& clipboard, Settings& settings)
    : session(document, renderer, view, dialogs, clipboard), recentFiles(settings),
      commands(document, session, dialogs, files, recentFiles)
{
    // The listeners hold view by reference, so it must outlive the document.
    const auto showState = [&view, &document = document] {
        view.showDocumentState(document.filePath, document.modified);
    };
    document.filePath.setListener(showState);
    document.modified.setListener(showState);
}

void Editor::start() { commands.replaceDocument(std::vector<GlyphSet>(1)); }

}  // namespace rastrel
