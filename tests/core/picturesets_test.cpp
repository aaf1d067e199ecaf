#include <gtest/gtest.h>

#include "fontsamples.h"
#include "formats/export/pictureexport.h"
#include "formats/import/pictureimport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;

PixelImage blank(int width, int height, std::uint32_t colour = white)
{
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

std::uint32_t& at(PixelImage& image, int x, int y) { return image.argb[static_cast<std::size_t>(y) * image.width + x]; }

// Each pixel becomes a k × k block; the pixels off the centre of each block are spoiled with
// the opposite colour, which a reader that looks at the centre never sees.
PixelImage enlarged(const PixelImage& image, int k)
{
    PixelImage big = blank(image.width * k, image.height * k);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            const std::uint32_t pixel = image.argb[static_cast<std::size_t>(y / k) * image.width + x / k];
            const bool centre = x % k == k / 2 && y % k == k / 2;
            at(big, x, y) = centre ? pixel : pixel ^ 0x00FFFFFF;
        }
    return big;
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
    ASSERT_EQ(image.argb.size(), 128u * 96);
    EXPECT_EQ(std::count(image.argb.begin(), image.argb.end(), black), 2);
    EXPECT_EQ(std::count(image.argb.begin(), image.argb.end(), white), 128 * 96 - 2);
    EXPECT_EQ(image.argb[16 * 128 + 8], black);       // column 1, row 2 of cells
    EXPECT_EQ(image.argb[(48 + 47) * 128 + 127], black);  // the last pixel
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
        PixelImage image = blank(128, 48, c.transparentPaper ? 0x00FFFFFF : white);
        at(image, 8, 16) = c.pixel;  // "A", top left
        const ImportResult read = readPictureSets(image);
        ASSERT_EQ(read.sets.size(), 1u) << read.error;
        EXPECT_EQ(read.sets[0][8 * 33] == 0x80, c.ink) << std::hex << c.pixel;
        EXPECT_EQ(std::count(read.sets[0].begin(), read.sets[0].end(), 0), c.ink ? 767 : 768) << std::hex << c.pixel;
    }
}

TEST(PictureSets, RealFontsComeBackAtScalesOneTwoAndThree)
{
    std::vector<SpectrumSet> sets = realFonts();
    sets.push_back(patternSet(1));
    const PixelImage picture = writePictureSets(sets);
    for (int k : {1, 2, 3}) {
        const ImportResult read = readPictureSets(k == 1 ? picture : enlarged(picture, k));
        EXPECT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.sets, sets) << "scale " << k;
    }
}

TEST(PictureSets, RefusesPicturesOfOtherSizes)
{
    PixelImage inconsistent = blank(128, 48);
    inconsistent.argb.pop_back();
    struct Case {
        PixelImage image;
        const char* message;
    };
    const Case cases[] = {
        {blank(127, 48), "127 × 48"},    {blank(128, 47), "128 × 47"},     {blank(256, 48), "256 × 48"},
        {blank(384, 96), "384 × 96"},    {PixelImage{}, "0 × 0"},          {blank(128, 48 * 65), "65"},
        {inconsistent, "повреждена"},
    };
    for (const Case& c : cases) {
        const ImportResult read = readPictureSets(c.image);
        EXPECT_TRUE(read.sets.empty()) << c.message;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    }
    EXPECT_EQ(readPictureSets(blank(256, 96 * 64)).sets.size(), 64u);
}
