#include "platform/editorview.h"
#include "session/editsession.h"

namespace rastrel {

// The step of the history runs from the first press to the release, a second button
// taking the stroke over within it.
void EditSession::pressOnGrid(int button, double x, double y)
{
    if (!recording.stroke)
        beginStroke();
    const PaintButton paint = paintButtonOf(button);
    if (!stroke)
        stroke.emplace(paint);
    if (stroke->press(paint, Stroke::cellAt(x, y), glyphOnGrid))
        showPaintedCells();
}

// The stroke alone decides: painting goes on until a release, whatever the move reports.
void EditSession::moveOnGrid(double x, double y)
{
    if (!stroke)
        return;
    if (!recording.stroke)
        beginStroke();
    if (stroke->moveTo(Stroke::cellAt(x, y), glyphOnGrid))
        showPaintedCells();
}

void EditSession::releaseOnGrid()
{
    stroke.reset();
    closeStroke();
}

PaintButton EditSession::paintButton() const { return stroke ? stroke->button() : PaintButton::none; }

// A stroke changes a cell or two at a time: only those are drawn again and shown.
void EditSession::showPaintedCells()
{
    const CellBox cells = stroke->takePaintedCells().value();
    renderer.drawGridCells(glyphOnGrid, chosenColours, cells.left, cells.top, cells.right, cells.bottom);
    view.showGridCells(cells.left, cells.top, cells.right, cells.bottom);
    showUnsavedWork();
}

}  // namespace rastrel
