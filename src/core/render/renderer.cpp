#include "editor.h"

#include <algorithm>
#include <string>

namespace rastrel {

// The separators and grid lines are drawn after the pixels, over the first pixel row or
// column of the cells below or to the right of them; there are none on the outer edges.
void Editor::refreshall()
{
    // Each glyph pixel is a 3 x 3 box. The boxes of one pixel row of 32 characters make up
    // three identical scanlines, so one is drawn and copied twice.
    const auto& set = fontdata[curset];
    const std::uint32_t inkrgb = palettecolour(ink), paperrgb = palettecolour(paper);
    for (int row = 0; row < 3; ++row) {
        for (int y = 0; y < glyphside; ++y) {
            const int top = 3 * (8 * row + y);
            std::uint32_t* line = strip.row(top);
            for (int col = 0; col < 32; ++col) {
                const Glyph& glyph = set[32 * row + col];
                for (int x = 0; x < glyphside; ++x) {
                    const std::uint32_t rgb = glyph[x][y] != 0 ? inkrgb : paperrgb;
                    line[0] = line[1] = line[2] = rgb;
                    line += 3;
                }
            }
            std::copy_n(strip.row(top), strip.width(), strip.row(top + 1));
            std::copy_n(strip.row(top), strip.width(), strip.row(top + 2));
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
