#include "figures.h"

namespace rastrel::bench {

const std::vector<Figure>& figures()
{
    // A core drag is one press and 10,000 moves, a window drag 1,000 events: the time of
    // one event is the figure.
    static const std::vector<Figure> table = {
        {"redrawAll", "fillAll", 1, "refresh", 5, 0.5e-3},
        {"redrawGrid", "fillGrid", 1, "refresh", 5, 0},
        {"redrawPreview", "fillPreview", 1, "refresh", 5, 0.5e-3},
        {"redrawPreview", "redrawAll", 1, "refresh", 1, 0},  // the preview costs no more than the strip
        {"drag", "fillDragCells", 10001, "event", 5, 0},
        {"windowDrag", "windowDragFloor", 1000, "event", 1.3, 0, true},
        {"openDialogAgain", "keptOpenDialogAgain", 1, "opening", 1.2, 0},
        {"saveDialogAgain", "keptSaveDialogAgain", 1, "opening", 1.2, 0},
        {"saveAsThenExportDialog", "keptSaveDialogAgain", 1, "opening", 1.2, 0},
        {"saveFont/1", "atomicWriteFont/1", 1, "file", 1.2, 0},
        {"saveFont/8", "atomicWriteFont/8", 1, "file", 1.2, 0},
        {"saveFont/64", "atomicWriteFont/64", 1, "file", 1.2, 0},
        {"openFont/1", "readCopyDraw/1", 1, "file", 1.2, 0},
        {"openFont/8", "readCopyDraw/8", 1, "file", 1.2, 0},
        {"openFont/64", "readCopyDraw/64", 1, "file", 1.2, 0},
        {"exportTape/1", "atomicWriteTape/1", 1, "file", 1.2, 0},
        {"exportTape/8", "atomicWriteTape/8", 1, "file", 1.2, 0},
        {"exportTape/64", "atomicWriteTape/64", 1, "file", 1.2, 0},
        {"startupMainWindow", "startupTextWindow", 1, "window", 0, 0},
    };
    return table;
}

}  // namespace rastrel::bench
