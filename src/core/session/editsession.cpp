#include "session/editsession.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "platform/editorview.h"

namespace rastrel {

EditSession::EditSession(Document& document, Renderer& renderer, EditorView& view, Dialogs& dialogs,
                         SystemClipboard& clipboard)
    : document(document), font(document.font), renderer(renderer), view(view), dialogs(dialogs),
      systemClipboard(clipboard)
{
}

// A selection of many characters stays for the next font, with its current character, so
// glyphs copied from one font are pasted into the same characters of the next. The clipboard
// is no part of the document: what it holds is told when it changes and when the window is
// activated, not here, so the start reads nothing of it. The font is the saved one, and the
// grid gets its glyph: there is no unsaved work, so it is shown without comparing the font.
void EditSession::beginDocument(std::shared_ptr<const std::vector<std::uint8_t>> fontFile)
{
    current = EditPlace{0, chosen.count() > 1 ? current.character : 1};
    chosenColours = coloursOf(PaletteChoice::blackOnWhite);
    view.showPaletteChoice(PaletteChoice::blackOnWhite);
    undoHistory.clear();
    recording = {};
    if (stroke)
        stroke->forgetLastCell();
    keyStroke.reset();
    if (fontFile)
        document.markSaved(std::move(fontFile));
    else
        document.markSaved();
    showUndoAvailability();
    showPlace(current, font.glyph(current.set, current.character));
    assert(!hasUnsavedWork());
    if (document.modified)
        document.modified = false;
}

// The glyph on the grid is compared first: it is 64 bytes, the font up to 64 sets.
bool EditSession::hasUnsavedWork() const { return hasUnstoredEdit() || document.fontDiffersFromSaved(); }

// The font is the saved one now: only the glyph on the grid can still differ from it.
void EditSession::markSaved(std::shared_ptr<const std::vector<std::uint8_t>> fontFile)
{
    if (fontFile)
        document.markSaved(std::move(fontFile));
    else
        document.markSaved();
    const bool unsaved = hasUnstoredEdit();
    assert(unsaved == hasUnsavedWork());
    if (document.modified != unsaved)
        document.modified = unsaved;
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

// The character under a point of the strip; none outside the 768 x 72 drawing area (on the frame).
static std::optional<int> characterAt(double x, double y)
{
    if (!(x >= 0 && x < Renderer::stripWidth && y >= 0 && y < Renderer::stripHeight))
        return std::nullopt;
    const int column = static_cast<int>(std::floor(x / Renderer::stripCellSide));
    const int row = static_cast<int>(std::floor(y / Renderer::stripCellSide));
    return 32 * row + column;
}

void EditSession::pressOnStrip(StripPress press, double x, double y)
{
    closeStroke();
    dragAnchor.reset();
    const std::optional<int> character = characterAt(x, y);
    if (!character)
        return;
    Selection selection = chosen;
    switch (press) {
    case StripPress::pick:
        moveToCharacter(*character);
        dragAnchor = current.character;
        return;
    case StripPress::extend:
        selection.selectRange(current.character, *character);
        dragAnchor = current.character;
        rangeEnd = *character;
        break;
    case StripPress::toggle:
        if (*character != current.character)
            selection.toggle(*character);
        rangeEnd = current.character;
        break;
    }
    showSelection(selection);
}

void EditSession::dragOnStrip(double x, double y)
{
    if (!dragAnchor)
        return;
    // Past the picture's edges the drag goes on at the nearest character.
    const double insideX = std::clamp(x, 0.0, Renderer::stripWidth - 1.0);
    const double insideY = std::clamp(y, 0.0, Renderer::stripHeight - 1.0);
    // The anchor is the current character, so this is a range to the end as the keys make one.
    rangeEnd = *characterAt(insideX, insideY);
    Selection selection;
    selection.selectRange(*dragAnchor, rangeEnd);
    showSelection(selection);
}

void EditSession::releaseOnStrip() { dragAnchor.reset(); }

void EditSession::selectAll()
{
    Selection selection;
    selection.selectAll();
    rangeEnd = current.character;
    showSelection(selection);
}

void EditSession::selectCurrentOnly()
{
    Selection selection;
    selection.selectOnly(current.character);
    rangeEnd = current.character;
    showSelection(selection);
}

// Only a change is drawn; no step of the history.
void EditSession::showSelection(const Selection& selection)
{
    if (selection == chosen)
        return;
    chosen = selection;
    redrawStrip();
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
    chosen.selectOnly(character);
    moveTo([&] { return EditPlace{current.set, character}; });
}

// The current character alone is shown by its marker only, as before anything is selected.
void EditSession::redrawStrip()
{
    renderer.drawStrip(font.set(current.set), chosenColours, current.character,
                       chosen.count() > 1 ? chosen.characters() : Selection::Characters{});
    view.showStrip();
}

void EditSession::redrawAll()
{
    showPlace(current, font.glyph(current.set, current.character));
    showUnsavedWork();
}

void EditSession::redrawGrid()
{
    renderer.drawGrid(glyphOnGrid, chosenColours, shownCursor());
    view.showGrid();
    const int code = current.character + firstCharacterCode;
    view.showCharacter(std::to_string(code), std::string(1, static_cast<char>(code)));
}

void EditSession::choosePalette(PaletteChoice choice)
{
    closeStroke();
    chosenColours = coloursOf(choice);
    view.showPaletteChoice(choice);
    redrawStrip();
    redrawGrid();
}

}  // namespace rastrel
