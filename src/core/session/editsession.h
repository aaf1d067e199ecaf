#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "document/document.h"
#include "font/font.h"
#include "history/history.h"
#include "render/renderer.h"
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
    void beginDocument();

    // Unsaved work: the font differs from what was last saved or opened, or the glyph on the
    // grid differs from the stored one. The document's mark shows it after every operation.
    bool hasUnsavedWork() const;
    // The font has just been written: it is what is saved now.
    void markSaved();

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
    void showPaintedCells();

    EditPlace current{0, 1};
    Glyph glyphOnGrid{};
    Selection chosen;
    // Where a drag in the strip selects from, from the press to the release.
    std::optional<int> dragAnchor;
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

    Document& document;
    Font& font;
    Renderer& renderer;
    EditorView& view;
    Dialogs& dialogs;
    SystemClipboard& systemClipboard;
};

}  // namespace rastrel
