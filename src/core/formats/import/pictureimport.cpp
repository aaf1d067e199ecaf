#include "formats/import/pictureimport.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/plural.h"

namespace rastrel {

namespace {

// Reads the centre pixel of every scale × scale block, a picture row at a time: each row
// of pixels holds one row of the sixteen characters beside each other. isInk(row, x) tells
// whether the pixel x of the row is ink.
template <typename IsInk>
void readSampledRows(const PixelImage& image, int scale, std::vector<SpectrumSet>& sets, IsInk isInk)
{
    const std::size_t step = static_cast<std::size_t>(scale);
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (int r = 0; r < pictureRows; ++r)
            for (int y = 0; y < glyphSize; ++y) {
                const std::size_t row = (s * pictureSetHeight + static_cast<std::size_t>(r * glyphSize + y)) * step + step / 2;
                const std::uint8_t* pixels = image.bytes.data() + row * image.bytesPerLine;
                std::size_t x = step / 2;
                for (int column = 0; column < pictureColumns; ++column) {
                    std::uint8_t bits = 0;
                    for (int i = 0; i < glyphSize; ++i, x += step)
                        bits = static_cast<std::uint8_t>(bits << 1 | isInk(pixels, x));
                    sets[s][static_cast<std::size_t>((r * pictureColumns + column) * glyphSize + y)] = bits;
                }
            }
}

// A one-bit picture at scale 1 holds each character row as a byte already: the sets are its
// bytes rearranged, each turned into ink bits by the table.
void readMonoRows(const PixelImage& image, std::vector<SpectrumSet>& sets, const std::array<std::uint8_t, 256>& inkBits)
{
    const std::size_t stride = image.bytesPerLine;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::uint8_t* out = sets[s].data();
        for (int c = 0; c < charactersPerSet; ++c) {
            const std::size_t top = s * pictureSetHeight + static_cast<std::size_t>(c / pictureColumns * glyphSize);
            const std::uint8_t* in = image.bytes.data() + top * stride + static_cast<std::size_t>(c % pictureColumns);
            for (int y = 0; y < glyphSize; ++y)
                *out++ = inkBits[in[static_cast<std::size_t>(y) * stride]];
        }
    }
}

bool isOpaque(std::uint32_t colour) { return colour >> 24 == 0xFF; }

// The two rules of ink, for a picture that marks paper with transparency and for one that does not.
bool isInkColour(std::uint32_t colour, bool transparencyMarksPaper)
{
    if (transparencyMarksPaper)
        return colour >> 24 >= 0x80;
    const std::uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    return 299 * r + 587 * g + 114 * b < 127500;
}

std::size_t bitsPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::mono: return 1;
    case PixelFormat::indexed8: return 8;
    default: return 32;
    }
}

// Whether the rows and the colour table hold every pixel the picture's size promises.
bool isWhole(const PixelImage& image)
{
    const std::size_t width = static_cast<std::size_t>(image.width), height = static_cast<std::size_t>(image.height);
    const std::size_t rowBytes = (width * bitsPerPixel(image.format) + 7) / 8;
    return image.bytesPerLine >= rowBytes && image.bytes.data() && image.bytes.size() == image.bytesPerLine * height;
}

bool hasColourTable(const PixelImage& image)
{
    switch (image.format) {
    case PixelFormat::mono: return image.colours.size() == 2;
    case PixelFormat::indexed8: return !image.colours.empty() && image.colours.size() <= 256;
    default: return true;
    }
}

// The colour each index of a one-bit or indexed picture stands for: an index past the end
// of its table stands for clear black (0), as QImage reads it.
std::array<std::uint32_t, 256> fullTable(const std::vector<std::uint32_t>& colours)
{
    std::array<std::uint32_t, 256> table{};
    std::copy(colours.begin(), colours.end(), table.begin());
    return table;
}

// The indexes that the pixels of a one-bit or indexed picture use.
std::array<bool, 256> usedIndexes(const PixelImage& image)
{
    std::array<bool, 256> used{};
    const std::size_t width = static_cast<std::size_t>(image.width);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.bytes.data() + static_cast<std::size_t>(y) * image.bytesPerLine;
        if (image.format == PixelFormat::indexed8) {
            for (std::size_t x = 0; x < width; ++x)
                used[row[x]] = true;
        } else {
            // The width is a whole number of bytes (pictureSizeProblem).
            for (std::size_t i = 0; i < width / 8; ++i) {
                used[0] = used[0] || row[i] != 0xFF;
                used[1] = used[1] || row[i] != 0x00;
            }
        }
    }
    return used;
}

// A one-bit or indexed picture: ink is told once per colour of its table, not per pixel.
// The picture marks paper with transparency when a colour that a pixel uses is not opaque.
void readTableSets(const PixelImage& image, int scale, std::vector<SpectrumSet>& sets)
{
    const std::array<std::uint32_t, 256> table = fullTable(image.colours);
    bool transparencyMarksPaper = false;
    // Only an indexed picture's pixels may lie past its table.
    const bool mayBeClear = !std::all_of(image.colours.begin(), image.colours.end(), isOpaque) ||
                            (image.format == PixelFormat::indexed8 && image.colours.size() < table.size());
    if (mayBeClear) {
        const std::array<bool, 256> used = usedIndexes(image);
        for (std::size_t i = 0; i < table.size(); ++i)
            transparencyMarksPaper = transparencyMarksPaper || (used[i] && !isOpaque(table[i]));
    }
    std::array<bool, 256> ink{};
    for (std::size_t i = 0; i < table.size(); ++i)
        ink[i] = isInkColour(table[i], transparencyMarksPaper);
    if (image.format == PixelFormat::indexed8) {
        readSampledRows(image, scale, sets, [&ink](const std::uint8_t* row, std::size_t x) { return ink[row[x]]; });
        return;
    }
    if (scale == 1) {
        std::array<std::uint8_t, 256> inkBits{};
        for (std::size_t b = 0; b < inkBits.size(); ++b)
            inkBits[b] = static_cast<std::uint8_t>((ink[1] ? b : 0) | (ink[0] ? ~b : 0));
        readMonoRows(image, sets, inkBits);
        return;
    }
    readSampledRows(image, scale, sets,
                    [&ink](const std::uint8_t* row, std::size_t x) { return ink[row[x / 8] >> (7 - x % 8) & 1]; });
}

std::uint32_t wordAt(const std::uint8_t* row, std::size_t x)
{
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * 4, 4);
    return pixel;
}

// A 32-bit picture marks paper with transparency when any of its pixels is not opaque.
void readWordSets(const PixelImage& image, int scale, std::vector<SpectrumSet>& sets)
{
    bool transparencyMarksPaper = false;
    const std::size_t width = static_cast<std::size_t>(image.width);
    for (int y = 0; image.format == PixelFormat::argb32 && y < image.height && !transparencyMarksPaper; ++y) {
        const std::uint8_t* row = image.bytes.data() + static_cast<std::size_t>(y) * image.bytesPerLine;
        for (std::size_t x = 0; x < width; ++x)
            transparencyMarksPaper = transparencyMarksPaper || !isOpaque(wordAt(row, x));
    }
    if (transparencyMarksPaper)
        readSampledRows(image, scale, sets, [](const std::uint8_t* row, std::size_t x) { return wordAt(row, x) >> 24 >= 0x80; });
    else
        readSampledRows(image, scale, sets,
                        [](const std::uint8_t* row, std::size_t x) { return isInkColour(wordAt(row, x), false); });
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
    if (!isWhole(image))
        return importFailure("Картинка повреждена: число её точек не совпадает с её размером.");
    if (!hasColourTable(image))
        return importFailure("Картинка повреждена: в ней нет цветов, которыми записаны её точки.");
    const int scale = image.width / pictureSetWidth;
    ImportResult result;
    result.sets.resize(static_cast<std::size_t>(image.height / (pictureSetHeight * scale)));
    if (image.format == PixelFormat::mono || image.format == PixelFormat::indexed8)
        readTableSets(image, scale, result.sets);
    else
        readWordSets(image, scale, result.sets);
    return result;
}

}  // namespace rastrel
