#include "formats/import/pictureimport.h"

#include <algorithm>

#include "text/plural.h"

namespace rastrel {

namespace {

// Reads the centre pixel of every scale × scale block, a picture row at a time: each row
// of pixels holds one row of the sixteen characters beside each other.
template <typename IsInk>
void readSampledRows(const PixelImage& image, int scale, std::vector<SpectrumSet>& sets, IsInk isInk)
{
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t step = static_cast<std::size_t>(scale);
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (int r = 0; r < pictureRows; ++r)
            for (int y = 0; y < glyphSize; ++y) {
                const std::size_t row = (s * pictureSetHeight + static_cast<std::size_t>(r * glyphSize + y)) * step + step / 2;
                const std::uint32_t* pixel = image.argb.data() + row * width + step / 2;
                for (int column = 0; column < pictureColumns; ++column) {
                    std::uint8_t bits = 0;
                    for (int x = 0; x < glyphSize; ++x, pixel += step)
                        bits = static_cast<std::uint8_t>(bits << 1 | isInk(*pixel));
                    sets[s][static_cast<std::size_t>((r * pictureColumns + column) * glyphSize + y)] = bits;
                }
            }
}

}  // namespace

std::string pictureSizeProblem(int width, int height)
{
    // The noun follows the last number, as in "2 × 2 метра".
    const std::string picture = "Картинка " + std::to_string(width) + " × " + countOf(height, "точка", "точки", "точек");
    const std::string wrongSize = picture + " не подходит: набор символов занимает 128 × 48 точек (16 × 6 знаков "
                                            "по 8 × 8), наборы идут сверху вниз, картинка может быть увеличена в целое "
                                            "число раз.";
    if (width <= 0 || height <= 0 || width % pictureSetWidth != 0)
        return wrongSize;
    const int scale = width / pictureSetWidth;
    const long long setHeight = static_cast<long long>(pictureSetHeight) * scale;
    if (height % setHeight != 0)
        return wrongSize;
    if (scale > maxPictureScale)
        return picture + " не подходит: наборы символов на ней были бы увеличены в " +
               countOf(scale, "раз", "раза", "раз") + ", а читаются картинки, увеличенные не больше чем в " + std::to_string(maxPictureScale) + " раз.";
    const long long sets = height / setHeight;
    if (sets > maxSets)
        return tooManySetsMessage(static_cast<std::size_t>(sets), "на картинке");
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels > maxPicturePixels)
        return picture + " слишком велика, чтобы её прочитать: в ней " +
               countOf(pixels, "точка", "точки", "точек") + ", а прочитать можно не больше " +
               std::to_string(maxPicturePixels) +
               " (64 набора, увеличенные в 3 раза, 16 наборов, увеличенные в 4 раза, или один набор, "
               "увеличенный в 16 раз).";
    return {};
}

ImportResult readPictureSets(const PixelImage& image)
{
    if (std::string problem = pictureSizeProblem(image.width, image.height); !problem.empty())
        return importFailure(std::move(problem));
    const int scale = image.width / pictureSetWidth;
    const long long setHeight = static_cast<long long>(pictureSetHeight) * scale;
    if (image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return importFailure("Картинка повреждена: число её точек не совпадает с её размером.");
    const long long sets = image.height / setHeight;

    const bool transparencyMarksPaper =
        std::any_of(image.argb.begin(), image.argb.end(), [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; });
    ImportResult result;
    result.sets.resize(static_cast<std::size_t>(sets));
    if (transparencyMarksPaper)
        readSampledRows(image, scale, result.sets, [](std::uint32_t pixel) { return pixel >> 24 >= 0x80; });
    else
        readSampledRows(image, scale, result.sets, [](std::uint32_t pixel) {
            const std::uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
            return 299 * r + 587 * g + 114 * b < 127500;
        });
    return result;
}

}  // namespace rastrel
