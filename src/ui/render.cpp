#include "font/editor.h"

#include <string>

namespace rastrel {

// The separators and grid lines are drawn after the pixels, over the first pixel row or
// column of the cells below or to the right of them; there are none on the outer edges.
void Editor::refreshall()
{
    const auto& set = fontdata[curset];
    for (int c = 0; c < charsperset; ++c) {
        const int row = c / 32;
        const int col = c % 32;
        for (int x = 0; x < glyphside; ++x) {
            for (int y = 0; y < glyphside; ++y) {
                const int left = 3 * (8 * col + x);
                const int top = 3 * (8 * row + y);
                strip.box(left, top, left + 2, top + 2, set[c][x][y] != 0 ? ink : paper);
            }
        }
    }
    for (int i = 1; i <= 2; ++i)
        strip.line(0, 24 * i, 768, 24 * i, 7);
    for (int i = 1; i <= 31; ++i)
        strip.line(24 * i, 0, 24 * i, 72, 7);
    view.showstrip();
    view.setlabel2(std::to_string(curset));
    editbuf = fontdata[curset][curchar];
    refreshedit();
}

void Editor::refreshedit()
{
    for (int x = 0; x < glyphside; ++x)
        for (int y = 0; y < glyphside; ++y)
            grid.box(32 * x, 32 * y, 32 * x + 31, 32 * y + 31, editbuf[x][y] != 0 ? ink : paper);
    for (int i = 1; i <= 7; ++i)
        grid.line(0, 32 * i, 256, 32 * i, 7);
    for (int i = 1; i <= 7; ++i)
        grid.line(32 * i, 0, 32 * i, 256, 7);
    view.showgrid();
    const int code = curchar + 32;
    view.setlabel4(0, std::to_string(code));
    view.setlabel4(1, std::string(1, static_cast<char>(code)));
}

void Editor::choosepalette(int item)
{
    struct Pair {
        std::uint8_t ink;
        std::uint8_t paper;
    };
    static constexpr Pair pairs[] = {{0, 15}, {15, 0}, {9, 0}, {12, 0}, {11, 9}};
    if (item < 1 || item > 5)
        return;
    ink = pairs[item - 1].ink;
    paper = pairs[item - 1].paper;
    refreshall();
}

}  // namespace rastrel
