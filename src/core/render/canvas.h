#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rastrel {

// The fixed 16-colour palette, as 0xAARRGGBB.
std::uint32_t paletteColour(std::uint8_t index);

// Sets count pixels from `at` on to the colour and returns the end, four pixels to a 16-byte
// store written out: as fast when the program is built without the optimisations that turn
// a loop of single pixels into wide stores.
std::uint32_t* fillPixels(std::uint32_t* at, std::size_t count, std::uint32_t rgb);

// A drawing surface in pixels that keeps what was drawn on it. The window shows its
// pixels as they are; only the refreshes draw on it.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    const std::uint32_t* data() const { return pixels.data(); }
    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * w; }

    // Fills every pixel with x1 <= x <= x2 and y1 <= y <= y2, both corners included.
    void box(int x1, int y1, int x2, int y2, std::uint8_t colour);
    // A one-pixel horizontal or vertical line, both ends included, clipped to the surface.
    void line(int x1, int y1, int x2, int y2, std::uint8_t colour);
    // Copies the pixels x1..x2 of row y into every row below it down to lastRow, clipped to
    // the surface: a box of many colours drawn as its first row.
    void repeatRow(int x1, int x2, int y, int lastRow);

private:
    int w;
    int h;
    std::vector<std::uint32_t> pixels;
};

}  // namespace rastrel
