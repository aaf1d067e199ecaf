#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdint>

#include "window/windowiconpixels.h"

namespace {

// scripts/make-icons.py writes the header and the PNG files of data/icons in one run; the
// window shows the header, the desktop the files, so they must be the same pictures.
template <std::size_t Count>
void expectSamePicture(const std::uint32_t (&pixels)[Count], int size)
{
    SCOPED_TRACE(size);
    ASSERT_EQ(Count, static_cast<std::size_t>(size * size));
    const QImage drawn(QStringLiteral(RASTREL_ICONS "/rastrel-%1.png").arg(size));
    ASSERT_EQ(drawn.size(), QSize(size, size));
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (image.pixel(x, y) != pixels[y * size + x] && ++differing <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << image.pixel(x, y) << " in the PNG, "
                              << pixels[y * size + x] << " in the header";
    EXPECT_EQ(differing, 0) << "run scripts/make-icons.py to draw both again";
}

}  // namespace

TEST(WindowIconPixels, HeaderHoldsThePicturesOfDataIcons)
{
    expectSamePicture(rastrel::pictures::windowIcon16, 16);
    expectSamePicture(rastrel::pictures::windowIcon32, 32);
    expectSamePicture(rastrel::pictures::windowIcon48, 48);
}
