#include "glyph/transforms.h"

#include <utility>

#include "editor.h"

namespace rastrel {

constexpr int last = glyphside - 1;

void invert(Glyph& g)
{
    for (auto& column : g)
        for (auto& cell : column)
            cell = cell == 0 ? 1 : 0;
}

void vertmir(Glyph& g)
{
    for (int y = 0; y <= last; ++y)
        for (int x = 0; x < glyphside / 2; ++x)
            std::swap(g[x][y], g[last - x][y]);
}

void hormir(Glyph& g)
{
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y < glyphside / 2; ++y)
            std::swap(g[x][y], g[x][last - y]);
}

void leftrotate(Glyph& g, Glyph& rotbuf)
{
    rotbuf = g;
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y <= last; ++y)
            g[x][y] = rotbuf[last - y][x];
}

void rightrotate(Glyph& g, Glyph& rotbuf)
{
    rotbuf = g;
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y <= last; ++y)
            g[x][y] = rotbuf[y][last - x];
}

// Each scroll copies towards the edge it keeps, so one saved cell per row or column suffices.
void sup(Glyph& g)
{
    for (int x = 0; x <= last; ++x) {
        const auto kept = g[x][0];
        for (int y = 0; y < last; ++y)
            g[x][y] = g[x][y + 1];
        g[x][last] = kept;
    }
}

void sdown(Glyph& g)
{
    for (int x = 0; x <= last; ++x) {
        const auto kept = g[x][last];
        for (int y = last; y > 0; --y)
            g[x][y] = g[x][y - 1];
        g[x][0] = kept;
    }
}

void sleft(Glyph& g)
{
    for (int y = 0; y <= last; ++y) {
        const auto kept = g[0][y];
        for (int x = 0; x < last; ++x)
            g[x][y] = g[x + 1][y];
        g[last][y] = kept;
    }
}

void sright(Glyph& g)
{
    for (int y = 0; y <= last; ++y) {
        const auto kept = g[last][y];
        for (int x = last; x > 0; --x)
            g[x][y] = g[x - 1][y];
        g[0][y] = kept;
    }
}

// The transforms change the edit buffer only; the glyph reaches the font when it is stored.
void Editor::invert() { rastrel::invert(editbuf); refreshedit(); }
void Editor::vertmir() { rastrel::vertmir(editbuf); refreshedit(); }
void Editor::hormir() { rastrel::hormir(editbuf); refreshedit(); }
void Editor::leftrotate() { rastrel::leftrotate(editbuf, rotbuf); refreshedit(); }
void Editor::rightrotate() { rastrel::rightrotate(editbuf, rotbuf); refreshedit(); }
void Editor::sup() { rastrel::sup(editbuf); refreshedit(); }
void Editor::sdown() { rastrel::sdown(editbuf); refreshedit(); }
void Editor::sleft() { rastrel::sleft(editbuf); refreshedit(); }
void Editor::sright() { rastrel::sright(editbuf); refreshedit(); }

}  // namespace rastrel
