#include "figures.h"

namespace rastrel::bench {

const std::vector<Figure>& figures()
{
    // A drag is one press and 10,000 moves: the time of one event is the figure.
    static const std::vector<Figure> table = {
        {"redrawAll", "fillAll", 1, "refresh", 5, 0.5e-3},
        {"redrawGrid", "fillGrid", 1, "refresh", 5, 0},
        {"redrawPreview", "fillPreview", 1, "refresh", 5, 0.5e-3},
        {"redrawPreview", "redrawAll", 1, "refresh", 1, 0},  // the preview costs no more than the strip
        {"drag", "fillDrag", 10001, "event", 5, 0},
        {"saveFont", "plainWriteFont", 1, "file", 3, 0},
        {"saveFont", "syncWriteFont", 1, "file", 0, 0},
        {"readFont", "plainReadFont", 1, "file", 3, 0},
        {"writeTape", "plainWriteTape", 1, "file", 3, 0},
        {"writeTape", "syncWriteTape", 1, "file", 0, 0},
        {"startupMainWindow", "startupBare", 1, "window", 1.3, 0},
    };
    return table;
}

}  // namespace rastrel::bench
