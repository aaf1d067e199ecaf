#include "glyph/transforms.h"

#include <utility>

namespace rastrel {

constexpr int last = glyphSize - 1;

void invert(Glyph& g)
{
    for (auto& column : g)
        for (auto& cell : column)
            cell = cell == 0 ? 1 : 0;
}

void flipLeftRight(Glyph& g)
{
    for (int y = 0; y <= last; ++y)
        for (int x = 0; x < glyphSize / 2; ++x)
            std::swap(g[x][y], g[last - x][y]);
}

void flipTopBottom(Glyph& g)
{
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y < glyphSize / 2; ++y)
            std::swap(g[x][y], g[x][last - y]);
}

void rotateLeft(Glyph& g)
{
    const Glyph was = g;
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y <= last; ++y)
            g[x][y] = was[last - y][x];
}

void rotateRight(Glyph& g)
{
    const Glyph was = g;
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y <= last; ++y)
            g[x][y] = was[y][last - x];
}

// Each scroll copies towards the edge it keeps, so one saved cell per row or column suffices.
void scrollUp(Glyph& g)
{
    for (int x = 0; x <= last; ++x) {
        const auto kept = g[x][0];
        for (int y = 0; y < last; ++y)
            g[x][y] = g[x][y + 1];
        g[x][last] = kept;
    }
}

void scrollDown(Glyph& g)
{
    for (int x = 0; x <= last; ++x) {
        const auto kept = g[x][last];
        for (int y = last; y > 0; --y)
            g[x][y] = g[x][y - 1];
        g[x][0] = kept;
    }
}

void scrollLeft(Glyph& g)
{
    for (int y = 0; y <= last; ++y) {
        const auto kept = g[0][y];
        for (int x = 0; x < last; ++x)
            g[x][y] = g[x + 1][y];
        g[last][y] = kept;
    }
}

void scrollRight(Glyph& g)
{
    for (int y = 0; y <= last; ++y) {
        const auto kept = g[last][y];
        for (int x = last; x > 0; --x)
            g[x][y] = g[x - 1][y];
        g[0][y] = kept;
    }
}

}  // namespace rastrel
