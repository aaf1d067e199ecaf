#include "figures.h"

namespace rastrel::bench {

const std::vector<Figure>& figures()
{
    // A drag is one press and 10,000 moves: the time of one event is the figure.
    static const std::vector<Figure> table = {
        {"refreshall", "fillall", 1, "refresh", 5, 0.5e-3},
        {"refreshedit", "fillgrid", 1, "refresh", 5, 0},
        {"drag", "filldrag", 10001, "event", 5, 0},
        {"savefont", "plainwritefont", 1, "file", 3, 0},
        {"savefont", "syncwritefont", 1, "file", 0, 0},
        {"readfont", "plainreadfont", 1, "file", 3, 0},
        {"writetap", "plainwritetap", 1, "file", 3, 0},
        {"writetap", "syncwritetap", 1, "file", 0, 0},
        {"startupform1", "startupbare", 1, "window", 1.3, 0},
    };
    return table;
}

}  // namespace rastrel::bench
