#include <gtest/gtest.h>

#include "fontsamples.h"
#include "formats/export/pictureexport.h"
#include "formats/import/pictureimport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;

// A 32-bit picture drawn pixel by pixel.
struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    PixelImage picture() const { return argbPicture(width, height, pixels); }
};

Drawing blankDrawing(int width, int height, std::uint32_t colour = white)
{
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

PixelImage blank(int width, int height, std::uint32_t colour = white) { return blankDrawing(width, height, colour).picture(); }

// Each pixel becomes a k × k block; the pixels off the centre of each block are spoiled with
// the opposite colour, which a reader that looks at the centre never sees.
Drawing enlarged(const PixelImage& image, int k)
{
    Drawing big = blankDrawing(image.width * k, image.height * k);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            const std::uint32_t pixel = pixelAt(image, x / k, y / k);
            const bool centre = x % k == k / 2 && y % k == k / 2;
            big.at(x, y) = centre ? pixel : pixel ^ 0x00FFFFFF;
        }
    return big;
}

// The drawing as a one-bit picture, a pixel's bit set where it has the colour of bit 1.
PixelImage monoPicture(const Drawing& drawing, std::vector<std::uint32_t> colours, std::size_t padding = 0)
{
    const std::size_t bytesPerLine = static_cast<std::size_t>(drawing.width) / 8 + padding;
    std::vector<std::uint8_t> rows(bytesPerLine * static_cast<std::size_t>(drawing.height), 0xA5);
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x) {
            std::uint8_t& byte = rows[static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x / 8)];
            const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            byte = static_cast<std::uint8_t>(drawing.pixels[static_cast<std::size_t>(y) * drawing.width + x] == colours[1]
                                                 ? byte | bit
                                                 : byte & ~bit);
        }
    return ownedPicture(PixelFormat::mono, drawing.width, drawing.height, bytesPerLine, std::move(rows), std::move(colours));
}

// The drawing as an indexed picture over a table of its colours and the extra ones, a pixel
// the index of its colour; rows padded with bytes that are no index.
PixelImage indexedPicture(const Drawing& drawing, std::vector<std::uint32_t> colours = {}, std::size_t padding = 3)
{
    const std::size_t bytesPerLine = static_cast<std::size_t>(drawing.width) + padding;
    std::vector<std::uint8_t> rows(bytesPerLine * static_cast<std::size_t>(drawing.height), 0xEE);
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x) {
            const std::uint32_t pixel = drawing.pixels[static_cast<std::size_t>(y) * drawing.width + x];
            auto found = std::find(colours.begin(), colours.end(), pixel);
            if (found == colours.end())
                found = colours.insert(colours.end(), pixel);
            rows[static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(found - colours.begin());
        }
    return ownedPicture(PixelFormat::indexed8, drawing.width, drawing.height, bytesPerLine, std::move(rows), std::move(colours));
}

// The drawing as a 32-bit picture without alpha whose unused top byte is anything.
PixelImage rgbPicture(const Drawing& drawing)
{
    Drawing noAlpha = drawing;
    for (std::uint32_t& pixel : noAlpha.pixels)
        pixel = (pixel & 0x00FFFFFF) | 0x3C000000;
    PixelImage picture = noAlpha.picture();
    picture.format = PixelFormat::rgb32;
    return picture;
}

Drawing drawingOf(const PixelImage& image)
{
    Drawing drawing = blankDrawing(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            drawing.at(x, y) = pixelAt(image, x, y);
    return drawing;
}

}  // namespace

TEST(PictureSets, CharactersLieInSixteenColumnsAndSetsStackDownwards)
{
    std::vector<SpectrumSet> sets(2, SpectrumSet{});
    sets[0][8 * 33] = 0x80;      // "A": top left pixel
    sets[1][8 * 95 + 7] = 0x01;  // code 127 of set 1: bottom right pixel
    const PixelImage image = writePictureSets(sets);
    ASSERT_EQ(image.width, 128);
    ASSERT_EQ(image.height, 96);
    ASSERT_EQ(image.format, PixelFormat::mono);
    ASSERT_EQ(image.bytesPerLine, 16u);
    ASSERT_EQ(image.bytes.size(), 16u * 96);
    EXPECT_EQ(image.colours, (std::vector<std::uint32_t>{white, black}));
    const Drawing drawing = drawingOf(image);
    EXPECT_EQ(std::count(drawing.pixels.begin(), drawing.pixels.end(), black), 2);
    EXPECT_EQ(std::count(drawing.pixels.begin(), drawing.pixels.end(), white), 128 * 96 - 2);
    EXPECT_EQ(pixelAt(image, 8, 16), black);     // column 1, row 2 of cells
    EXPECT_EQ(pixelAt(image, 127, 95), black);  // the last pixel
}

TEST(PictureSets, InkIsDarkUnlessTransparencyMarksThePaper)
{
    struct Case {
        std::uint32_t pixel;
        bool transparentPaper;  // the rest of the picture is transparent
        bool ink;
    };
    const Case cases[] = {
        {black, false, true},       {white, false, false},      {0xFF7F7F7F, false, true},
        {0xFF808080, false, false}, {0xFFFF0000, false, true},  {0xFF00FF00, false, false},
        {0xFF0000FF, false, true},  {white, true, true},        {black, true, true},
        {0x80FFFFFF, true, true},   {0x7F000000, true, false},  {0x00000000, true, false},
    };
    for (const Case& c : cases) {
        Drawing drawing = blankDrawing(128, 48, c.transparentPaper ? 0x00FFFFFF : white);
        drawing.at(8, 16) = c.pixel;  // "A", top left
        // The same in every form that holds the colours: 32 bits, indexed, and without alpha
        // when every colour is opaque.
        std::vector<PixelImage> forms = {drawing.picture(), indexedPicture(drawing)};
        if (!c.transparentPaper && c.pixel >> 24 == 0xFF)
            forms.push_back(rgbPicture(drawing));
        for (const PixelImage& image : forms) {
            const ImportResult read = readPictureSets(image);
            ASSERT_EQ(read.sets.size(), 1u) << read.error;
            EXPECT_EQ(read.sets[0][8 * 33] == 0x80, c.ink) << std::hex << c.pixel << " form " << int(image.format);
            EXPECT_EQ(std::count(read.sets[0].begin(), read.sets[0].end(), 0), c.ink ? 767 : 768)
                << std::hex << c.pixel << " form " << int(image.format);
        }
    }
}

// Transparency marks the paper of an indexed or one-bit picture only when a pixel uses a colour
// that is not opaque: a table may hold such a colour without any pixel in it.
TEST(PictureSets, ATablePictureIsToldByTheColoursItsPixelsUse)
{
    constexpr std::uint32_t clear = 0x00FFFFFF, grey = 0xFF7F7F7F;
    Drawing drawing = blankDrawing(128, 48);
    drawing.at(8, 16) = grey;  // ink by brightness
    drawing.at(9, 16) = black;
    struct Case {
        const char* what;
        PixelImage image;
        std::uint8_t a;  // the first row of "A"
        std::uint8_t b;  // the first row of "B"
    };
    Drawing clearPaper = blankDrawing(128, 48, clear);
    clearPaper.at(8, 16) = grey;
    clearPaper.at(9, 16) = 0x80000000;  // half opaque: ink
    clearPaper.at(16, 16) = 0x7F000000;  // less: paper
    Drawing oneBit = blankDrawing(128, 48);
    oneBit.at(8, 16) = black;
    oneBit.at(23, 16) = black;
    const Case cases[] = {
        {"an unused clear colour", indexedPicture(drawing, {white, clear}), 0xC0, 0x00},
        {"a used clear colour", indexedPicture(clearPaper), 0xC0, 0x00},
        // Past the table a pixel is clear black, so the picture marks paper with transparency
        // and its opaque white is ink.
        {"an index past the table", [&] {
             PixelImage image = indexedPicture(drawing, {white, black, grey});
             std::vector<std::uint8_t> rows(image.bytes.begin(), image.bytes.end());
             rows[16 * image.bytesPerLine + 10] = 200;
             return ownedPicture(PixelFormat::indexed8, 128, 48, image.bytesPerLine, rows, image.colours);
         }(), 0xDF, 0xFF},
        {"one bit", monoPicture(oneBit, {white, black}), 0x80, 0x01},
        {"one bit, its table the other way round", monoPicture(oneBit, {black, white}), 0x80, 0x01},
        {"one bit with padded rows", monoPicture(oneBit, {white, black}, 4), 0x80, 0x01},
        {"one bit, white clear and unused", monoPicture(blankDrawing(128, 48, black), {clear, black}), 0xFF, 0xFF},
        {"one bit, white clear and used", monoPicture(oneBit, {clear, black}), 0x80, 0x01},
        {"one bit, both the same", monoPicture(oneBit, {black, black}), 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        const ImportResult read = readPictureSets(c.image);
        ASSERT_EQ(read.sets.size(), 1u) << c.what << ": " << read.error;
        EXPECT_EQ(read.sets[0][8 * 33], c.a) << c.what;
        EXPECT_EQ(read.sets[0][8 * 34], c.b) << c.what;
    }
}

TEST(PictureSets, RealFontsComeBackAtScalesOneTwoAndThree)
{
    std::vector<SpectrumSet> sets = realFonts();
    sets.push_back(patternSet(1));
    const PixelImage picture = writePictureSets(sets);
    for (int k : {1, 2, 3}) {
        const Drawing drawing = k == 1 ? drawingOf(picture) : enlarged(picture, k);
        const std::pair<const char*, PixelImage> forms[] = {
            {"32-bit", drawing.picture()}, {"indexed", indexedPicture(drawing)}, {"without alpha", rgbPicture(drawing)},
            {"one bit", monoPicture(drawing, {white, black})}, {"one bit, padded", monoPicture(drawing, {black, white}, 2)},
        };
        for (const auto& [form, image] : forms) {
            const ImportResult read = readPictureSets(image);
            EXPECT_TRUE(read.ok()) << read.error;
            EXPECT_EQ(read.sets, sets) << "scale " << k << ", " << form;
        }
    }
    EXPECT_EQ(readPictureSets(picture).sets, sets);
}

TEST(PictureSets, RefusesPicturesOfOtherSizes)
{
    Drawing shortOne = blankDrawing(128, 48);
    shortOne.pixels.pop_back();
    const PixelImage inconsistent = shortOne.picture();
    PixelImage narrowRows = monoPicture(blankDrawing(128, 48), {white, black});
    narrowRows.bytesPerLine = 15;
    narrowRows.bytes = narrowRows.bytes.first(15 * 48);
    struct Case {
        PixelImage image;
        const char* message;
    };
    const Case cases[] = {
        {blank(127, 48), "127 × 48"},    {blank(128, 47), "128 × 47"},     {blank(256, 48), "256 × 48"},
        {blank(384, 96), "384 × 96"},    {PixelImage{}, "0 × 0"},          {blank(128, 48 * 65), "65"},
        {inconsistent, "повреждена"},
        {narrowRows, "повреждена"},
        {monoPicture(blankDrawing(128, 48), {white, black, white}), "нет цветов"},
        {ownedPicture(PixelFormat::mono, 128, 48, 16, std::vector<std::uint8_t>(16 * 48), {white}), "нет цветов"},
        {ownedPicture(PixelFormat::indexed8, 128, 48, 128, std::vector<std::uint8_t>(128 * 48)), "нет цветов"},
    };
    for (const Case& c : cases) {
        const ImportResult read = readPictureSets(c.image);
        EXPECT_TRUE(read.sets.empty()) << c.message;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    }
    EXPECT_EQ(readPictureSets(blank(256, 96 * 64)).sets.size(), 64u);
}
