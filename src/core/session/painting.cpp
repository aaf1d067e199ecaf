#include "platform/editorview.h"
#include "session/editsession.h"

namespace rastrel {

// The step of the history runs from the first press to the release, a second button
// taking the stroke over within it. A press ends a key stroke.
void EditSession::pressOnGrid(int button, double x, double y)
{
    endKeyStroke();
    if (!recording.stroke)
        beginStroke();
    const PaintButton paint = paintButtonOf(button);
    if (!stroke)
        stroke.emplace(paint);
    if (stroke->press(paint, Stroke::cellAt(x, y), glyphOnGrid))
        showPaintedCells(*stroke);
}

// The stroke alone decides: painting goes on until a release, whatever the move reports.
void EditSession::moveOnGrid(double x, double y)
{
    if (!stroke)
        return;
    if (!recording.stroke)
        beginStroke();
    if (stroke->moveTo(Stroke::cellAt(x, y), glyphOnGrid))
        showPaintedCells(*stroke);
}

// A release with no stroke of the mouse, as after a key of the grid took over, leaves a key
// stroke going on.
void EditSession::releaseOnGrid()
{
    if (!stroke)
        return;
    stroke.reset();
    closeStroke();
}

PaintButton EditSession::paintButton() const { return stroke ? stroke->button() : PaintButton::none; }

// A stroke changes a cell or two at a time: only those are drawn again and shown.
void EditSession::showPaintedCells(Stroke& painting)
{
    redrawGridCells(painting.takePaintedCells().value());
    showUnsavedWork();
}

void EditSession::redrawGridCells(const CellBox& cells)
{
    renderer.drawGridCells(glyphOnGrid, chosenColours, cells.left, cells.top, cells.right, cells.bottom, shownCursor());
    view.showGridCells(cells.left, cells.top, cells.right, cells.bottom);
}

}  // namespace rastrel
