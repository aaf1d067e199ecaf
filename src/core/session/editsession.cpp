#include "session/editsession.h"

#include <cmath>
#include <string>

#include "platform/editorview.h"

namespace rastrel {

EditSession::EditSession(Document& document, Renderer& renderer, EditorView& view, Dialogs& dialogs)
    : document(document), font(document.font), renderer(renderer), view(view), dialogs(dialogs)
{
}

void EditSession::reset()
{
    currentSet = 0;
    currentCharacter = 1;
    colours = coloursOf(PaletteChoice::blackOnWhite);
    history.clear();
    recording = {};
    lastCell.reset();
    showUndoAvailability();
}

void EditSession::start()
{
    reset();
    redrawAll();
}

// Marks the document modified even when automatic storing is off and nothing was stored.
void EditSession::storeOnMove()
{
    beginStep();
    if (view.storesAutomatically())
        storeIntoFont();
    redrawAll();
    endStep(true);
}

// The store button is the user's explicit request to store the glyph, so it stores even
// while automatic storing is off; moving to another character keeps to that box.
void EditSession::storeGlyph()
{
    beginStep();
    storeIntoFont();
    redrawAll();
    endStep(true);
}

void EditSession::previousCharacter()
{
    if (currentCharacter == 0)
        return;
    moveToCharacter(currentCharacter - 1);
}

void EditSession::nextCharacter()
{
    if (currentCharacter >= charactersPerSet - 1)
        return;
    moveToCharacter(currentCharacter + 1);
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

// Stores as storeOnMove does, then loads the glyph of the new character unless the keep box
// is checked, drawing the strip and the grid once. The box keeps the glyph of the character
// left as the font holds it, so without automatic storing an unstored edit is dropped all the same.
void EditSession::moveToCharacter(int character)
{
    beginStep();
    if (view.storesAutomatically())
        storeIntoFont();
    showPlace({currentSet, character}, font.glyph(currentSet, view.keepsGlyphOnPick() ? currentCharacter : character));
    endStep(true);
}

void EditSession::redrawStrip()
{
    renderer.drawStrip(font.set(currentSet), colours, currentCharacter);
    view.showStrip();
}

void EditSession::redrawAll()
{
    redrawStrip();
    view.showSetNumber(std::to_string(currentSet));
    editedGlyph = font.glyph(currentSet, currentCharacter);
    redrawGrid();
}

void EditSession::redrawGrid()
{
    renderer.drawGrid(editedGlyph, colours);
    view.showGrid();
    const int code = currentCharacter + firstCharacterCode;
    view.showCharacter(std::to_string(code), std::string(1, static_cast<char>(code)));
}

void EditSession::choosePalette(PaletteChoice choice)
{
    beginStep();
    colours = coloursOf(choice);
    redrawAll();
    endStep();
}

}  // namespace rastrel
