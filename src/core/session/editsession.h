#pragma once

#include <cstdint>

#include "document/document.h"
#include "font/font.h"
#include "render/renderer.h"

namespace rastrel {

class Dialogs;
class EditorView;

// The editing session: which set and character are being edited, the glyph on the grid
// and the rules that carry it to and from the font, painting, the glyph tools, the
// one-glyph clipboard, the colours, and stepping through, adding and deleting sets.
// Every change is drawn through the renderer and shown through the view.
class EditSession {
public:
    EditSession(Document& document, Renderer& renderer, EditorView& view, Dialogs& dialogs);

    int currentSet = 0;
    int currentCharacter = 1;  // 0..95, the code less 32
    Glyph editedGlyph{};
    Glyph clipboard{};  // one glyph for the whole run; only cut and copy write it
    Colours colours;
    int paintButton = 0;  // the button of the stroke under way: 1 sets, 2 clears, 0 none

    // The session of a new font: set 0, the character "!", black on white. Leaves the font
    // to the caller and draws nothing.
    void reset();
    // reset, then everything drawn.
    void start();

    // Storing and loading the edited glyph.
    void storeGlyph();      // the store button: always stores
    void storeOnMove();     // before a move: stores when automatic storing is on
    void loadGlyph();       // after a move: loads the stored glyph unless the keep box is checked
    void revertGlyph();     // brings back the stored glyph
    void previousCharacter();
    void nextCharacter();
    void pickCharacterAt(double x, double y);  // a press on the strip, any button, in strip pixels

    // Drawing: redrawAll also reloads the edited glyph from the font.
    void redrawAll();
    void redrawGrid();
    void choosePalette(PaletteChoice choice);

    // Sets.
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

    // The one-glyph clipboard.
    void cut();
    void copy();
    void paste();
    void clearGlyph();

    // Painting on the grid; positions in grid pixels, buttons 1 left, 2 right.
    void pressOnGrid(int button, double x, double y);
    void moveOnGrid(double x, double y);
    void releaseOnGrid();
    void paintCellAt(double x, double y);

private:
    template <class Transform>
    void transform(Transform change);
    void redrawStrip();

    Document& document;
    Font& font;
    Renderer& renderer;
    EditorView& view;
    Dialogs& dialogs;
};

}  // namespace rastrel
