#include "render/canvas.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace rastrel {

std::uint32_t paletteColour(std::uint8_t index)
{
    static constexpr std::array<std::uint32_t, 16> colours = {
        0xFF000000, 0xFF000080, 0xFF008000, 0xFF008080, 0xFF800000, 0xFF800080, 0xFF808000, 0xFFC0C0C0,
        0xFF808080, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF,
    };
    return colours[index & 15];
}

std::uint32_t* fillPixels(std::uint32_t* at, std::size_t count, std::uint32_t rgb)
{
    const std::array<std::uint32_t, 4> four{rgb, rgb, rgb, rgb};
    for (; count >= 4; count -= 4, at += 4)
        std::memcpy(at, four.data(), sizeof four);
    for (; count > 0; --count)
        *at++ = rgb;
    return at;
}

Canvas::Canvas(int width, int height)
    : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, paletteColour(15))
{
}

void Canvas::box(int x1, int y1, int x2, int y2, std::uint8_t colour)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, w - 1);
    y2 = std::min(y2, h - 1);
    if (x1 > x2 || y1 > y2)
        return;
    const std::uint32_t rgb = paletteColour(colour);
    const auto width = static_cast<std::size_t>(x2 - x1 + 1);
    for (int y = y1; y <= y2; ++y)
        fillPixels(pixels.data() + static_cast<std::size_t>(y) * w + x1, width, rgb);
}

void Canvas::line(int x1, int y1, int x2, int y2, std::uint8_t colour)
{
    // Lines are always horizontal or vertical, so a line is a box one pixel thick.
    box(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
}

// Rows as wide as the surface lie one after another, so the copy doubles: one row, then two,
// then four, each a single copy of memory, which the C library does in the widest stores
// the processor has.
void Canvas::repeatRow(int x1, int x2, int y, int lastRow)
{
    x1 = std::max(x1, 0);
    x2 = std::min(x2, w - 1);
    lastRow = std::min(lastRow, h - 1);
    if (x1 > x2 || y < 0 || y >= lastRow)
        return;
    std::uint32_t* const first = pixels.data() + static_cast<std::size_t>(y) * w + x1;
    const auto width = static_cast<std::size_t>(x2 - x1 + 1);
    const int rows = lastRow - y + 1;
    if (width == static_cast<std::size_t>(w)) {
        for (int done = 1; done < rows; done *= 2)
            std::memcpy(first + static_cast<std::size_t>(done) * w, first,
                        static_cast<std::size_t>(std::min(done, rows - done)) * width * sizeof *first);
        return;
    }
    for (int row = 1; row < rows; ++row)
        std::memcpy(first + static_cast<std::size_t>(row) * w, first, width * sizeof *first);
}

}  // namespace rastrel
