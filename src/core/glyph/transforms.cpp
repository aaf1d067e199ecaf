/*
 * Rearranges the pixels of one glyph in place, addressed as g[x][y] with the column first. The
 * mirrors and scrolls manage with swaps or one saved cell, while transforms that may overwrite a
 * cell still to be read work from a copy of the whole glyph. Centring measures the ink and leaves
 * the move itself to shift.
 */
#include "glyph/transforms.h"

#include <algorithm>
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
    // Only half the columns are visited, since a full pass would swap each pair back again.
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
    // Each cell is pulled from its source in the copy: the top right pixel, was[7][0], lands at
    // g[0][0], the top left.
    const Glyph was = g;
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y <= last; ++y)
            g[x][y] = was[last - y][x];
}

void rotateRight(Glyph& g)
{
    // Here the top left pixel, was[0][0], lands at g[7][0], the top right.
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

// Right to left, so the left neighbour read is still the original one.
void embolden(Glyph& g)
{
    // Ink at column 2 alone spreads to column 3 only, because column 4 has already read column 3
    // while it was clear.
    for (int y = 0; y <= last; ++y)
        for (int x = last; x > 0; --x)
            if (g[x][y] == 0)
                g[x][y] = g[x - 1][y];
}

void slant(Glyph& g)
{
    const Glyph was = g;
    for (int y = 0; y <= last; ++y) {
        const int dx = y < 3 ? 1 : y < 5 ? 0 : -1;
        for (int x = 0; x <= last; ++x) {
            // The source lies opposite to the move: in row 0, dx is 1, so column 0 would read
            // column -1 and becomes clear.
            const int from = x - dx;
            g[x][y] = from >= 0 && from <= last ? was[from][y] : 0;
        }
    }
}

void outline(Glyph& g)
{
    const Glyph was = g;
    const auto inkAt = [&was](int x, int y) {
        // The bounds are tested before the array is indexed, so neighbours beyond the edge may be
        // asked for freely.
        return x >= 0 && x <= last && y >= 0 && y <= last && was[x][y] != 0;
    };
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y <= last; ++y) {
            // The loops include the cell itself, which does no harm: a cell with ink is ruled out
            // when the result is written.
            bool touches = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    touches = touches || inkAt(x + dx, y + dy);
            g[x][y] = !inkAt(x, y) && touches ? 1 : 0;
        }
}

void centreHorizontally(Glyph& g)
{
    const auto hasInk = [](const auto& column) {
        return std::any_of(column.begin(), column.end(), [](std::uint8_t cell) { return cell != 0; });
    };
    const auto first = std::find_if(g.begin(), g.end(), hasInk);
    if (first == g.end())
        return;
    const auto left = static_cast<int>(first - g.begin());
    // The base of the reverse iterator points one past the last column with ink, hence the -1.
    const auto right = static_cast<int>(std::find_if(g.rbegin(), g.rend(), hasInk).base() - g.begin()) - 1;
    const int width = right - left + 1;
    // Ink in columns 5..7 has width 3 and should start at (8 - 3) / 2 = 2, so it moves by 2 - 5 =
    // -3.
    shift(g, (glyphSize - width) / 2 - left, 0);
}

void shift(Glyph& g, int dx, int dy)
{
    // Checked before any subtraction, so no distance overflows.
    if (dx <= -glyphSize || dx >= glyphSize || dy <= -glyphSize || dy >= glyphSize) {
        g = Glyph{};
        return;
    }
    // The copy lets one loop order serve moves in every direction.
    const Glyph was = g;
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y <= last; ++y) {
            const int fromX = x - dx, fromY = y - dy;
            const bool inside = fromX >= 0 && fromX <= last && fromY >= 0 && fromY <= last;
            g[x][y] = inside ? was[fromX][fromY] : 0;
        }
}

}  // namespace rastrel
