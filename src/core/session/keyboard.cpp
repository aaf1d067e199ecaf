/*
 * Turns keys into moves of the grid cursor, painted cells and moves in the strip. Grid keys go
 * through pressKeyOnGrid, where an arrow moves the cursor or, with Shift, paints through a key
 * stroke that shares one history step from its first move to its end. Strip keys go through
 * pressKeyOnStrip, which moves either the current character or the selection's end. The cursor
 * must be updated before its cells are redrawn, as drawing reads it.
 */
#include <algorithm>
#include <optional>

#include "platform/editorview.h"
#include "session/editsession.h"

namespace rastrel {

namespace {

// Boxes include their right and bottom edges, so a single cell has equal edges.
CellBox boxOf(CellPosition cell) { return {cell.x, cell.y, cell.x, cell.y}; }

CellBox joined(const CellBox& a, const CellBox& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

CellPosition clampedToGrid(CellPosition from, int dx, int dy)
{
    // Widened first, so no distance overflows.
    const auto clamp = [](int at, int by) {
        return static_cast<int>(std::clamp(static_cast<long long>(at) + by, 0LL, static_cast<long long>(glyphSize - 1)));
    };
    return {clamp(from.x, dx), clamp(from.y, dy)};
}

struct Step {
    int dx = 0;
    int dy = 0;
};

std::optional<Step> arrowStep(EditKey key)
{
    switch (key) {
    case EditKey::left: return Step{-1, 0};
    case EditKey::right: return Step{1, 0};
    case EditKey::up: return Step{0, -1};
    case EditKey::down: return Step{0, 1};
    default: return std::nullopt;
    }
}

// Where a key of the strip moves a character; none for a key that moves none, or a move
// that would leave the strip.
std::optional<int> characterAfter(int character, EditKey key)
{
    // Up from 40 gives 8, and Up from 8 gives -24, so none. Left and right run on across rows:
    // right from 31 gives 32.
    constexpr int row = 32, last = charactersPerSet - 1;
    int to = character;
    switch (key) {
    case EditKey::left: to = character - 1; break;
    case EditKey::right: to = character + 1; break;
    case EditKey::up: to = character - row; break;
    case EditKey::down: to = character + row; break;
    case EditKey::home: to = 0; break;
    case EditKey::end: to = last; break;
    default: return std::nullopt;
    }
    if (to < 0 || to > last)
        return std::nullopt;
    return to;
}

}  // namespace

std::optional<CellPosition> EditSession::shownCursor() const
{
    return gridFocused ? std::optional<CellPosition>(cursor) : std::nullopt;
}

void EditSession::showGridFocus(bool focused)
{
    endKeyStroke();
    if (focused == gridFocused)
        return;
    gridFocused = focused;
    // Drawn after gridFocused changes, so the same call shows the cursor on gaining focus and
    // removes it on losing it.
    redrawGridCells(boxOf(cursor));
}

void EditSession::endGridStrokes()
{
    // Closing the step alone would not stop the mouse: moveOnGrid goes on painting, in a new step,
    // for as long as stroke is set.
    stroke.reset();
    keyStroke.reset();
    closeStroke();
}

void EditSession::endKeyStroke()
{
    // Without this return, closeStroke would also end the step of a mouse stroke under way.
    if (!keyStroke)
        return;
    keyStroke.reset();
    closeStroke();
}

// The cell left and the cell come to are drawn again, each alone: the rest of the grid
// stays as drawn.
void EditSession::moveGridCursor(int dx, int dy)
{
    endGridStrokes();
    const CellPosition left = cursor;
    cursor = clampedToGrid(cursor, dx, dy);
    if (cursor == left || !gridFocused)
        return;
    redrawGridCells(boxOf(left));
    redrawGridCells(boxOf(cursor));
}

void EditSession::toggleCursorCell()
{
    endGridStrokes();
    beginStep();
    auto& cell = glyphOnGrid[cursor.x][cursor.y];
    cell = cell != 0 ? 0 : 1;
    redrawGridCells(boxOf(cursor));
    endStep();
}

// The key stroke paints through a Stroke as the mouse does, its button chosen by the first
// cell: the press toggles that cell, and each move paints the cell come to.
void EditSession::paintWithGridCursor(int dx, int dy)
{
    const CellPosition from = cursor;
    const CellPosition to = clampedToGrid(from, dx, dy);
    // Checked before a stroke begins, so pressing against the edge neither toggles the cell nor
    // leaves a step.
    if (to == from)
        return;
    // Another operation may have closed the step while keyStroke is still set; a new stroke then
    // begins and picks its state afresh from the cell under the cursor.
    if (!keyStroke || !recording.stroke) {
        endGridStrokes();
        beginStroke();
        // Read before the press changes the cell: starting on a set cell, the whole stroke clears,
        // and starting on a clear one it sets.
        const bool set = glyphOnGrid[from.x][from.y] != 0;
        keyStroke.emplace(set ? PaintButton::clear : PaintButton::set);
        keyStroke->press(keyStroke->button(), GridCell{from.x, from.y}, glyphOnGrid);
    }
    cursor = to;
    keyStroke->moveTo(GridCell{to.x, to.y}, glyphOnGrid);
    // The cell left is included even when this move did not paint it, because the cursor has to
    // disappear from it.
    redrawGridCells(joined(keyStroke->takePaintedCells().value(), boxOf(from)));
    showUnsavedWork();
}

void EditSession::pressKeyOnGrid(EditKey key, bool shift)
{
    if (const std::optional<Step> step = arrowStep(key)) {
        if (shift)
            paintWithGridCursor(step->dx, step->dy);
        else
            moveGridCursor(step->dx, step->dy);
        return;
    }
    if (key == EditKey::space) {
        toggleCursorCell();
    } else if (key == EditKey::enter) {
        endGridStrokes();
        storeGlyph();
    }
}

void EditSession::pressKeyOnStrip(EditKey key, bool shift)
{
    closeStroke();
    dragAnchor.reset();
    if (key == EditKey::pageUp) {
        previousSet();
        return;
    }
    if (key == EditKey::pageDown) {
        nextSet();
        return;
    }
    // With 10 current and the end at 12, Shift and Right select 10 to 13, while Right alone moves
    // to 11.
    const int from = shift ? rangeEnd : current.character;
    const std::optional<int> to = characterAfter(from, key);
    // Home and End can return the place they started from, which must not count as a move.
    if (!to || *to == from)
        return;
    if (!shift) {
        moveToCharacter(*to);
        return;
    }
    rangeEnd = *to;
    // Built from empty, so characters toggled on outside the range drop out.
    Selection selection;
    selection.selectRange(current.character, rangeEnd);
    showSelection(selection);
}

}  // namespace rastrel
