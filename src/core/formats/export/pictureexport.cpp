#include "formats/export/pictureexport.h"

#include "formats/import/pictureimport.h"

namespace rastrel {

PixelImage writePictureSets(const std::vector<SpectrumSet>& sets)
{
    constexpr std::uint32_t ink = 0xFF000000, paper = 0xFFFFFFFF;
    PixelImage image;
    image.width = pictureSetWidth;
    image.height = pictureSetHeight * static_cast<int>(sets.size());
    image.argb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (int c = 0; c < charactersPerSet; ++c)
            for (int y = 0; y < glyphSize; ++y) {
                const std::uint8_t bits = sets[s][static_cast<std::size_t>(c * glyphSize + y)];
                const std::size_t row = s * pictureSetHeight + static_cast<std::size_t>(c / pictureColumns * glyphSize + y);
                std::uint32_t* pixel = &image.argb[row * pictureSetWidth + static_cast<std::size_t>(c % pictureColumns * glyphSize)];
                for (int x = 0; x < glyphSize; ++x)
                    pixel[x] = bits & (0x80 >> x) ? ink : paper;
            }
    return image;
}

}  // namespace rastrel
