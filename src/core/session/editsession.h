#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "document/document.h"
#include "font/font.h"
#include "history/history.h"
#include "render/renderer.h"
#include "session/stroke.h"

namespace rastrel {

class Dialogs;
class EditorView;
class SystemClipboard;

// The editing session: which set and character are being edited, the glyph on the grid
// and the rules that carry it to and from the font, painting, the glyph tools, the
// one-glyph clipboard, the colours, and stepping through, adding and deleting sets.
// Every change is drawn through the renderer and shown through the view. Its state is read
// through the readers and changed only by its operations.
class EditSession {
public:
    EditSession(Document& document, Renderer& renderer, EditorView& view, Dialogs& dialogs,
                SystemClipboard& clipboard);

    int currentSet() const { return current.set; }
    int currentCharacter() const { return current.character; }  // 0..95, the code less 32
    const Glyph& editedGlyph() const { return glyphOnGrid; }
    // One glyph for the whole run, none until cut or copy writes it.
    const std::optional<Glyph>& clipboard() const { return clipboardGlyph; }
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
    void pickCharacterAt(double x, double y);  // a press on the strip, any button, in strip pixels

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

    // The glyph tools; they change the edited glyph only.
    void invert();
    void flipLeftRight();
    void flipTopBottom();
    void rotateLeft();
    void rotateRight();
    void scrollUp();
    void scrollDown();
    void scrollLeft();
    void scrollRight();

    // The one-glyph clipboard; paste does nothing until something has been cut or copied.
    void cut();
    void copy();
    void paste();
    void clearGlyph();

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
    void redrawStrip();
    // A move to the place that change makes current (it may change the font on the way, as
    // adding and deleting sets do): stores first when automatic storing is on, then shows
    // the place with its stored glyph, or with the keep box checked the stored glyph of the
    // place left. Without automatic storing an unstored edit is dropped, as a step undo
    // brings back.
    void moveTo(const std::function<EditPlace()>& change);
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
    std::optional<Glyph> clipboardGlyph;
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
