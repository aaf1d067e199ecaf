#include "formats/import/pictureimport.h"

#include <algorithm>

namespace rastrel {

ImportResult readPictureSets(const PixelImage& image)
{
    const std::string wrongSize = "Картинка " + std::to_string(image.width) + " × " + std::to_string(image.height) +
                                  " точек не подходит: набор символов занимает 128 × 48 точек (16 × 6 знаков "
                                  "по 8 × 8), наборы идут сверху вниз, картинка может быть увеличена в целое "
                                  "число раз.";
    if (image.width <= 0 || image.height <= 0 || image.width % pictureSetWidth != 0)
        return importFailure(wrongSize);
    const int scale = image.width / pictureSetWidth;
    const long long setHeight = static_cast<long long>(pictureSetHeight) * scale;
    if (image.height % setHeight != 0)
        return importFailure(wrongSize);
    if (image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return importFailure("Картинка повреждена: число её точек не совпадает с её размером.");
    const long long sets = image.height / setHeight;
    if (sets > maxSets)
        return importFailure(tooManySetsMessage(static_cast<std::size_t>(sets), "на картинке"));

    const bool transparencyMarksPaper =
        std::any_of(image.argb.begin(), image.argb.end(), [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; });
    const auto isInk = [transparencyMarksPaper](std::uint32_t pixel) {
        if (transparencyMarksPaper)
            return pixel >> 24 >= 0x80;
        const std::uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
        return 299 * r + 587 * g + 114 * b < 127500;
    };

    ImportResult result;
    result.sets.resize(static_cast<std::size_t>(sets));
    const std::size_t width = static_cast<std::size_t>(image.width);
    for (std::size_t s = 0; s < result.sets.size(); ++s)
        for (int c = 0; c < charactersPerSet; ++c)
            for (int y = 0; y < glyphSize; ++y) {
                const std::size_t row = (s * pictureSetHeight + c / pictureColumns * glyphSize + y) *
                                            static_cast<std::size_t>(scale) +
                                        static_cast<std::size_t>(scale / 2);
                std::uint8_t bits = 0;
                for (int x = 0; x < glyphSize; ++x) {
                    const std::size_t column =
                        static_cast<std::size_t>((c % pictureColumns * glyphSize + x) * scale + scale / 2);
                    bits = static_cast<std::uint8_t>(bits << 1 | isInk(image.argb[row * width + column]));
                }
                result.sets[s][static_cast<std::size_t>(c * glyphSize + y)] = bits;
            }
    return result;
}

}  // namespace rastrel
