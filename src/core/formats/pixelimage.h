#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace rastrel {

// The size a picture file's header gives, read before the picture is decoded.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// How the rows of a picture hold its pixels. A colour is 0xAARRGGBB, not premultiplied.
enum class PixelFormat {
    mono,      // 1 bit a pixel, the leftmost in bit 7 of each byte; the bit is the index in a table of 2 colours
    indexed8,  // 1 byte a pixel, the index in a table of 1..256 colours; one past its end is clear black, 0
    rgb32,     // 4 bytes a pixel, a 32-bit word in the machine's order, 0x..RRGGBB: every pixel opaque
    argb32,    // 4 bytes a pixel, a 32-bit word in the machine's order, 0xAARRGGBB
};

// A decoded picture without Qt, in the form its decoder gave it: a picture of one bit or one
// byte a pixel stays so, with its colour table, and is never widened to 32 bits a pixel. The
// program decodes and encodes the picture files themselves with QImage, whose rows the
// picture borrows.
struct PixelImage {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::argb32;
    std::size_t bytesPerLine = 0;         // from the start of one row to the next, any padding included
    std::vector<std::uint32_t> colours;   // the colour table of mono and indexed8
    std::span<const std::uint8_t> bytes;  // the height rows from the top, bytesPerLine each
    std::shared_ptr<const void> owner;    // keeps the bytes: the decoder's own image, or the picture's copy
};

// A picture holding its own rows.
inline PixelImage ownedPicture(PixelFormat format, int width, int height, std::size_t bytesPerLine,
                               std::vector<std::uint8_t> rows, std::vector<std::uint32_t> colours = {})
{
    auto kept = std::make_shared<const std::vector<std::uint8_t>>(std::move(rows));
    return {width, height, format, bytesPerLine, std::move(colours), std::span(*kept), kept};
}

// A 32-bit picture of the pixels, row by row from the top left, each 0xAARRGGBB.
inline PixelImage argbPicture(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    std::vector<std::uint8_t> rows(pixels.size() * 4);
    if (!pixels.empty())
        std::memcpy(rows.data(), pixels.data(), rows.size());
    return ownedPicture(PixelFormat::argb32, width, height, static_cast<std::size_t>(width < 0 ? 0 : width) * 4,
                        std::move(rows));
}

// The colour of the pixel at x, y of a picture whose rows and table are whole.
inline std::uint32_t pixelAt(const PixelImage& image, int x, int y)
{
    const std::uint8_t* row = image.bytes.data() + static_cast<std::size_t>(y) * image.bytesPerLine;
    const std::size_t column = static_cast<std::size_t>(x);
    switch (image.format) {
    case PixelFormat::mono:
        return image.colours[row[column / 8] >> (7 - column % 8) & 1];
    case PixelFormat::indexed8:
        return row[column] < image.colours.size() ? image.colours[row[column]] : 0;
    case PixelFormat::rgb32:
    case PixelFormat::argb32: {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + column * 4, 4);
        return image.format == PixelFormat::rgb32 ? pixel | 0xFF000000u : pixel;
    }
    }
    return 0;
}

// A picture file measured, its size passed to accept, and only then decoded; empty when it
// cannot be measured or decoded, or when accept refused it, which refused then tells.
template <typename Measure, typename Decode>
std::optional<PixelImage> decodeIfAccepted(const std::vector<std::uint8_t>& bytes,
                                           const std::function<bool(PictureSize)>& accept, bool& refused,
                                           const Measure& measure, const Decode& decode)
{
    refused = false;
    const std::optional<PictureSize> size = measure(bytes);
    if (!size)
        return std::nullopt;
    if (!accept(*size)) {
        refused = true;
        return std::nullopt;
    }
    return decode(bytes);
}

}  // namespace rastrel
