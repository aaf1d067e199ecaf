#include "editor.h"

#include "platform/editorview.h"

namespace rastrel {

Editor::Editor(EditorView& view, Dialogs& dialogs, Files& files, SystemClipboard& clipboard)
    : session(document, renderer, view, dialogs, clipboard), commands(document, session, dialogs, files)
{
    const auto showState = [&view, &document = document] {
        view.showDocumentState(document.filePath, document.modified);
    };
    document.filePath.setListener(showState);
    document.modified.setListener(showState);
}

void Editor::start() { commands.replaceDocument(std::vector<GlyphSet>(1)); }

}  // namespace rastrel
