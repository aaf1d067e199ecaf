#include "session/editsession.h"

#include <cmath>
#include <string>

#include "platform/editorview.h"

namespace rastrel {

EditSession::EditSession(Document& document, Renderer& renderer, EditorView& view, Dialogs& dialogs,
                         SystemClipboard& clipboard)
    : document(document), font(document.font), renderer(renderer), view(view), dialogs(dialogs),
      systemClipboard(clipboard)
{
}

void EditSession::beginDocument()
{
    current = EditPlace{0, 1};
    chosenColours = coloursOf(PaletteChoice::blackOnWhite);
    undoHistory.clear();
    recording = {};
    if (stroke)
        stroke->forgetLastCell();
    document.markSaved();
    showUndoAvailability();
    view.showPasteAvailability(clipboardGlyph.has_value());
    redrawAll();
}

// The glyph on the grid is compared first: it is 64 bytes, the font up to 64 sets.
bool EditSession::hasUnsavedWork() const { return hasUnstoredEdit() || document.fontDiffersFromSaved(); }

void EditSession::markSaved()
{
    document.markSaved();
    showUnsavedWork();
}

// Assigned only when it changes, so the title is not set again at every painted cell.
void EditSession::showUnsavedWork()
{
    const bool unsaved = hasUnsavedWork();
    if (document.modified != unsaved)
        document.modified = unsaved;
}

// The store button is the user's explicit request to store the glyph, so it stores even
// while automatic storing is off; moving to another character keeps to that box.
void EditSession::storeGlyph()
{
    beginStep();
    storeIntoFont();
    showPlace(current, glyphOnGrid);  // the strip shows the stored glyph; endStep shows the mark
    endStep();
}

void EditSession::storeUnstoredGlyph()
{
    if (hasUnstoredEdit())
        storeGlyph();
}

void EditSession::previousCharacter()
{
    if (current.character == 0)
        return;
    moveToCharacter(current.character - 1);
}

void EditSession::nextCharacter()
{
    if (current.character >= charactersPerSet - 1)
        return;
    moveToCharacter(current.character + 1);
}

void EditSession::pickCharacterAt(double x, double y)
{
    // A press outside the 768 x 72 drawing area (on the frame) picks nothing, before any store.
    if (!(x >= 0 && x < Renderer::stripWidth && y >= 0 && y < Renderer::stripHeight))
        return;
    const int column = static_cast<int>(std::floor(x / Renderer::stripCellSide));
    const int row = static_cast<int>(std::floor(y / Renderer::stripCellSide));
    moveToCharacter(32 * row + column);
}

// The strip and the grid are drawn once. The keep box keeps the glyph of the place left as
// the font holds it, so without automatic storing an unstored edit is dropped all the same.
void EditSession::moveTo(const std::function<EditPlace()>& change)
{
    beginStep();
    if (view.storesAutomatically())
        storeIntoFont();
    const Glyph left = font.glyph(current.set, current.character);
    const EditPlace place = change();
    showPlace(place, view.keepsGlyphOnPick() ? left : font.glyph(place.set, place.character));
    endStep();
}

void EditSession::moveToCharacter(int character)
{
    moveTo([&] { return EditPlace{current.set, character}; });
}

void EditSession::redrawStrip()
{
    renderer.drawStrip(font.set(current.set), chosenColours, current.character);
    view.showStrip();
}

void EditSession::redrawAll()
{
    showPlace(current, font.glyph(current.set, current.character));
    showUnsavedWork();
}

void EditSession::redrawGrid()
{
    renderer.drawGrid(glyphOnGrid, chosenColours);
    view.showGrid();
    const int code = current.character + firstCharacterCode;
    view.showCharacter(std::to_string(code), std::string(1, static_cast<char>(code)));
}

void EditSession::choosePalette(PaletteChoice choice)
{
    closeStroke();
    chosenColours = coloursOf(choice);
    redrawStrip();
    redrawGrid();
}

}  // namespace rastrel
