#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/document.h"
#include "font/font.h"
#include "history/history.h"
#include "render/renderer.h"
#include "session/editkey.h"
#include "session/selection.h"
#include "session/stroke.h"

namespace rastrel {

class Dialogs;
class EditorView;
class SystemClipboard;

// The editing session: which set and character are being edited, the glyph on the grid
// and the rules that carry it to and from the font, the characters selected in the strip,
// painting, the glyph tools, the clipboard, the colours, and stepping through, adding and
// deleting sets.
// Every change is drawn through the renderer and shown through the view. Its state is read
// through the readers and changed only by its operations.
class EditSession {
public:
    EditSession(Document& document, Renderer& renderer, EditorView& view, Dialogs& dialogs,
                SystemClipboard& clipboard);

    int currentSet() const { return current.set; }
    int currentCharacter() const { return current.character; }  // 0..95, the code less 32
    const Glyph& editedGlyph() const { return glyphOnGrid; }
    // The characters of the current set that the tools, the clipboard and clearing act on.
    // The current character is always one of them; alone unless the user selects more.
    const Selection& selection() const { return chosen; }
    // The glyphs on the system's clipboard, as paste writes them: those cut or copied here or
    // in another window of the program, or text that reads as glyphs; empty when none.
    std::vector<Glyph> clipboard() const;
    const Colours& colours() const { return chosenColours; }
    // Every operation that changes the font or the edited glyph is a step of it.
    const History& history() const { return undoHistory; }

    // Begins editing the document's font as it now is, which is taken for saved: set 0, the
    // character "!", black on white, an empty history, everything drawn. The clipboard stays.
    // fontFile, when given, is the font file just opened, which holds the font: it is kept
    // as the font saved (Document::markSaved).
    void beginDocument(std::shared_ptr<const std::vector<std::uint8_t>> fontFile = nullptr);

    // Unsaved work: the font differs from what was last saved or opened, or the glyph on the
    // grid differs from the stored one. The document's mark shows it after every operation.
    bool hasUnsavedWork() const;
    // The font has just been written: it is what is saved now. fontFile, when given, is the
    // font file written, which holds the font: it is kept as the font saved.
    void markSaved(std::shared_ptr<const std::vector<std::uint8_t>> fontFile = nullptr);

    // Storing and loading the edited glyph.
    void storeGlyph();      // the store button: always stores
    // Before the font goes out (saving, exporting): an unstored glyph on the grid is stored
    // as the store button does; nothing happens when there is none.
    void storeUnstoredGlyph();
    void revertGlyph();     // brings back the stored glyph
    // The glyph on the grid differs from the one the font holds for the current character.
    bool hasUnstoredEdit() const { return glyphOnGrid != font.glyph(current.set, current.character); }
    void previousCharacter();
    void nextCharacter();
    // A press on the strip, positions in strip pixels (outside the 768 x 72 picture nothing
    // happens). A plain press makes the character there current and the only one selected; a
    // drag with the button held then selects every character from it to the one under the
    // pointer. Extending selects from the current character to the one there, and the drag
    // goes on from the current character; toggling adds or removes the one there, though
    // never the current one, and does not drag. The current character stays but for a pick.
    enum class StripPress { pick, extend, toggle };
    void pressOnStrip(StripPress press, double x, double y);
    void dragOnStrip(double x, double y);
    void releaseOnStrip();
    void pickCharacterAt(double x, double y) { pressOnStrip(StripPress::pick, x, y); }
    void selectAll();
    void selectCurrentOnly();
    // Where the selection runs to from the current character: a Shift+click, a drag or
    // Shift with a key of the strip moves it, and the selection is then every character
    // from the current one to it. Anything else that changes the selection or the current
    // character puts it back on the current character.
    int selectionEnd() const { return rangeEnd; }
    // A key on the strip. The arrows move the current character by one, Up and Down by a
    // row of 32, Home and End to the first and the last, each a move as the character
    // buttons make (the character becomes the only one selected); a key that would leave the
    // strip, or stay where it is, does nothing. With Shift they move the selection's end
    // instead, so the current character stays. Page Up and Page Down step to the previous
    // and the next set, Shift or not, and keep the selection as the set buttons do.
    void pressKeyOnStrip(EditKey key, bool shift);

    // Drawing: redrawAll also reloads the edited glyph from the font and shows whether there
    // is unsaved work.
    void redrawAll();
    void redrawGrid();
    // Colours only: the glyph on the grid stays as it is.
    void choosePalette(PaletteChoice choice);

    // Sets. Every command that shows another set is a move as between characters: the glyph
    // is stored first when automatic storing is on, and the keep box keeps the grid.
    void addSet();
    void deleteSet();  // asks first
    void nextSet();
    void previousSet();

    // The glyph tools act on every selected glyph as one step: on the glyph on the grid for
    // the current character, which stays unstored, and directly on the font's for the others.
    void invert();
    void flipLeftRight();
    void flipTopBottom();
    void rotateLeft();
    void rotateRight();
    void scrollUp();
    void scrollDown();
    void scrollLeft();
    void scrollRight();
    void embolden();
    void slant();
    void outline();
    void centreHorizontally();
    // Asks by how many columns and rows, and moves the selected glyphs so far.
    void shiftGlyphs();

    // The clipboard. Copy puts the selected glyphs on it in order, the glyph on the grid
    // counting for the current character; cut then clears them. Paste writes the glyphs into
    // the selection when it has as many characters, otherwise from the current character on,
    // within the set (the user is told how many did not fit); the current character's goes
    // onto the grid. Paste does nothing while the clipboard holds no glyphs.
    void cut();
    void copy();
    void paste();
    void clearGlyph();  // clears every selected glyph
    // Asks for a set and a code and copies the selected glyphs there in order, as paste does.
    void copySelectionTo();
    // The system's clipboard may have changed: shows whether there is something to paste.
    void showClipboardState();

    // Painting on the grid; positions in grid pixels, buttons 1 left, 2 right.
    void pressOnGrid(int button, double x, double y);
    void moveOnGrid(double x, double y);
    void releaseOnGrid();
    PaintButton paintButton() const;  // of the stroke under way, none between strokes

    // The keyboard on the grid. The cell cursor is where the keys act: cell (0, 0) at first,
    // it stays where it was moved through every other operation and the next font, and the
    // mouse paints where it points without moving it. It is drawn only while the grid has
    // the keyboard focus, so without it the grid looks as it always has.
    CellPosition gridCursor() const { return cursor; }
    bool showsGridCursor() const { return gridFocused; }
    // The window tells whether the grid has the keyboard focus; it also ends a key stroke.
    void showGridFocus(bool focused);
    // Moves the cursor by so many cells, stopping at the grid's edges.
    void moveGridCursor(int dx, int dy);
    // The cell under the cursor set when clear, cleared when not; one step, as a click.
    void toggleCursorCell();
    // Shift with an arrow: a key stroke. The first move of one toggles the cell under the
    // cursor and moves the cursor, painting the cell it comes to with the first cell's new
    // state; each further move paints that state on the cell it comes to. A move that the
    // grid's edge stops does nothing. The stroke is one step of the history; it ends when
    // Shift is released (endKeyStroke), when the grid loses the focus, at any other key of
    // the grid or press of the mouse there, and when another step begins (an edit, a move,
    // a store, undo); the next Shift and arrow begin another.
    void paintWithGridCursor(int dx, int dy);
    void endKeyStroke();
    // A key on the grid: an arrow moves the cursor, with Shift paints as it moves; space
    // toggles the cell under it; enter stores the glyph, as the store button does. Every key
    // of the grid ends a stroke of the mouse under way: its moves paint nothing until the
    // next press.
    void pressKeyOnGrid(EditKey key, bool shift);

    // Undo and redo put back the font and the edited glyph as they were before or after the
    // step, at the set and character where it was made, and everything is redrawn.
    void undo();
    void redo();
    // Replaces the count sets from index on by the given ones as one step (count 0 inserts
    // them, at setCount() appends) and shows set index, or the last one. False, changing
    // nothing, when the range is outside the font or the font would hold 0 or over 64 sets.
    bool replaceSets(int index, int count, std::vector<GlyphSet> sets);

    // Shows a place of the font with the given glyph on the grid, stored or not, and
    // whether there is unsaved work; no step of the history. A test sets up its case so.
    void goTo(EditPlace place, const Glyph& glyph);
    // Forgets every step; the history then keeps steps of up to byteLimit bytes.
    void clearHistory(std::size_t byteLimit = History::defaultByteLimit);

private:
    template <class Transform>
    void transform(Transform change);
    // Writes the glyphs to the characters from the first on, in order, within set setIndex;
    // the glyph for the current place goes onto the grid. Returns how many were written.
    std::size_t writeGlyphs(int setIndex, const std::vector<int>& characters, const std::vector<Glyph>& glyphs);
    void tellGlyphsLeftOut(std::size_t written, std::size_t total);
    std::vector<Glyph> selectedGlyphs() const;
    // The glyph into the font at a place, recorded; false when it was there already.
    bool writeIntoFont(int setIndex, int character, const Glyph& glyph);
    void showSelection(const Selection& selection);
    void redrawStrip();
    // A move to the place that change makes current (it may change the font on the way, as
    // adding and deleting sets do): stores first when automatic storing is on, then shows
    // the place with its stored glyph, or with the keep box checked the stored glyph of the
    // place left. Without automatic storing an unstored edit is dropped, as a step undo
    // brings back.
    void moveTo(const std::function<EditPlace()>& change);
    // A move to another character of the set, which becomes the only one selected.
    void moveToCharacter(int character);
    // Tells the document whether there is unsaved work now.
    void showUnsavedWork();

    // The changes from beginStep to endStep are one step of the history; the steps of nested
    // operations join the outermost one. A stroke stays open from the press to the release;
    // any other operation first closes it.
    void beginStep();
    void endStep();
    void beginStroke();
    void closeStroke();
    void storeIntoFont();  // the edited glyph into the font at the current place, recorded
    void showPlace(const EditPlace& place, const Glyph& edited);
    // After an undo or a redo: the place and glyph of the step, and whether there is unsaved work.
    void showHistoryPosition(const EditPlace& place, const Glyph& edited);
    void showUndoAvailability();

    // Draws and shows the cells the stroke painted since the last time, the others being as drawn.
    void showPaintedCells(Stroke& painting);
    // Draws and shows the cells of a box again, the cursor with them when it is shown there.
    void redrawGridCells(const CellBox& cells);
    std::optional<CellPosition> shownCursor() const;
    // Ends the stroke of the mouse or of the keys under way, and its step.
    void endGridStrokes();

    EditPlace current{0, 1};
    Glyph glyphOnGrid{};
    Selection chosen;
    // Where a drag in the strip selects from, from the press to the release.
    std::optional<int> dragAnchor;
    int rangeEnd = 1;
    CellPosition cursor;
    bool gridFocused = false;
    Colours chosenColours;
    History undoHistory;

    struct Recording {
        HistoryStep step;
        int depth = 0;
        bool editUnstored = false;  // the edited glyph differed from the stored one at the start
        bool stroke = false;        // the open step is a stroke's, kept open until the release
    } recording;
    // From the press to the release. A step of the history closed by another operation
    // leaves it going on: its next move opens a new step.
    std::optional<Stroke> stroke;
    // The key stroke, from the first Shift and arrow until it ends; it goes on only while its
    // step is open. At most one of the two strokes is under way.
    std::optional<Stroke> keyStroke;

    Document& document;
    Font& font;
    Renderer& renderer;
    EditorView& view;
    Dialogs& dialogs;
    SystemClipboard& systemClipboard;
};

}  // namespace rastrel
