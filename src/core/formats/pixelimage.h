#pragma once

#include <cstdint>
#include <vector>

namespace rastrel {

// A decoded picture without Qt: width × height pixels, row by row from the top left, each
// 0xAARRGGBB. The program decodes and encodes the picture files themselves with QImage.
// The size a picture file's header gives, read before the picture is decoded.
struct PictureSize {
    int width = 0;
    int height = 0;
};

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

}  // namespace rastrel
