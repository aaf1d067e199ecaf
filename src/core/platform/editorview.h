#pragma once

#include <optional>
#include <string>

#include "render/renderer.h"

namespace rastrel {

// What the editing session needs of the main window: the two check boxes, the set and
// character labels, the two drawing surfaces, and the undo and redo items. Texts are UTF-8.
class EditorView {
public:
    virtual ~EditorView() = default;
    // "Не заменять редактируемый символ новым выбором": picking a character keeps the grid.
    virtual bool keepsGlyphOnPick() const = 0;
    // "Автоматическое сохранение": moving to another character stores the glyph first.
    virtual bool storesAutomatically() const = 0;
    virtual void showSetNumber(const std::string& text) = 0;
    virtual void showCharacter(const std::string& code, const std::string& character) = 0;
    // The strip or grid canvas has been redrawn and is to be shown as it now is.
    virtual void showStrip() = 0;
    virtual void showGrid() = 0;
    // Only the cells left..right, top..bottom (0..7) of the grid canvas have been redrawn.
    virtual void showGridCells(int left, int top, int right, int bottom) = 0;
    // Whether there is a step to undo and one to redo; told whenever that may have changed.
    virtual void showUndoAvailability(bool canUndo, bool canRedo) = 0;
    // Whether there is something to paste; told whenever that may have changed.
    virtual void showPasteAvailability(bool canPaste) = 0;
    // The document's file (none for a font without one) and whether it has unsaved work,
    // after every change of either.
    virtual void showDocumentState(const std::optional<std::string>& filePath, bool modified) = 0;
    // The colour scheme now in use: told when one is chosen and when a new document starts
    // in black on white.
    virtual void showPaletteChoice(PaletteChoice choice) = 0;
    // The status bar's account of the place: the set among the font's sets ("Набор 2 из 3")
    // and the character ("Символ 65 «A»"); told whenever the place or the count of sets changes.
    virtual void showStatus(const std::string& setPosition, const std::string& character) = 0;
};

}  // namespace rastrel
