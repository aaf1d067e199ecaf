// Pictures imported through Qt's readers: measured by their header before a pixel is
// decoded, so a small file that promises a huge picture costs nothing, and a picture too
// large to read is told so, never called damaged. Each import runs in a child process whose
// extra memory is measured (bounded.h).

#include <gtest/gtest.h>

#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "bounded.h"
#include "fakes.h"
#include "files/qtfiles.h"
#include "formats/import/pictureimport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(Bytes& png, const char* type, const Bytes& data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A one-bit grey PNG of width × height, all black; its rows are packed by zlib, so even a
// picture of a hundred million pixels is a few kilobytes. With pixels false, the picture data
// is only a stub: the header promises what the file does not hold.
Bytes blackPng(std::uint32_t width, std::uint32_t height, bool pixels)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // one bit, grey, deflate, no filter, not interlaced
    appendChunk(png, "IHDR", header);
    Bytes packed(16, 0);
    if (pixels) {
        const std::size_t rowBytes = 1 + (width + 7) / 8;
        z_stream stream{};
        deflateInit(&stream, 9);
        const Bytes row(rowBytes, 0);
        packed.assign(rowBytes + 1024, 0);
        packed.clear();
        std::uint8_t buffer[1 << 16];
        for (std::uint32_t y = 0; y < height; ++y) {
            stream.next_in = const_cast<Bytef*>(row.data());
            stream.avail_in = static_cast<uInt>(row.size());
            const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
            do {
                stream.next_out = buffer;
                stream.avail_out = sizeof buffer;
                deflate(&stream, flush);
                packed.insert(packed.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
            } while (stream.avail_out == 0);
        }
        deflateEnd(&stream);
    }
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

// The message an import of the picture shows, or "" and the number of sets it brought in.
std::string importedOnDisk(const Bytes& picture)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    EditorOn<QtFiles> editor;
    if (editor.files.writeFile(folder + "/font.png", picture) != WriteStatus::written)
        return "not written";
    editor.dialogs.choices = {chosen(folder, {"font.png"})};
    editor.e.commands.importFont();
    if (!editor.dialogs.boxes.empty())
        return editor.dialogs.boxes[0].text;
    return std::to_string(editor.e.document.font.setCount()) + " sets";
}

}  // namespace

TEST(PictureImport, APictureIsMeasuredByItsHeaderAndRefusedWithTheReasonBeforeItIsDecoded)
{
    const std::string tooLarge = " слишком велика, чтобы её прочитать";
    struct Case {
        const char* what;
        Bytes png;
        std::string shown;  // a part of the message, or the sets brought in
    };
    const Case cases[] = {
        {"a 73-byte file promising 1152 × 27648 pixels (64 sets at scale 9)", blackPng(1152, 27648, false),
         "«font.png»: Картинка 1152 × 27648 точек" + tooLarge},
        {"a real picture of 64 sets at scale 16, over Qt's own allocation limit", blackPng(2048, 49152, true),
         "«font.png»: Картинка 2048 × 49152 точки" + tooLarge},
        {"a picture at scale 17", blackPng(17 * 128, 17 * 48, true),
         "«font.png»: Картинка 2176 × 816 точек не подходит: наборы символов на ней были бы увеличены в 17 раз, "
         "а читаются картинки, увеличенные не больше чем в 16 раз."},
        {"65 sets", blackPng(128, 65 * 48, true), "«font.png»: Наборов символов на картинке: 65"},
        {"a picture no font can be", blackPng(1000, 1000, false), "«font.png»: Картинка 1000 × 1000 точек не подходит"},
        {"a damaged header", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0},
         "«font.png»: Не удалось прочитать картинку: файл повреждён"},
        {"one set at scale 16", blackPng(2048, 768, true), "1 sets"},
        {"64 sets at scale 3", blackPng(384, 64 * 144, true), "64 sets"},
    };
    for (const Case& c : cases) {
        const BoundedRun run = runBounded([&] { return importedOnDisk(c.png); });
        expectWithinBounds(run, c.what);
        EXPECT_EQ(run.text.substr(0, c.shown.size()), c.shown) << c.what << ": " << run.text;
        EXPECT_EQ(run.text.find("повреждён") != std::string::npos, c.shown.find("повреждён") != std::string::npos)
            << c.what;
        std::printf("%-75s %6.3f s %7ld KiB, %zu bytes\n", c.what, run.cpuSeconds, run.extraKiB, c.png.size());
    }
}

// A GIF of white pixels, written by hand (Qt writes none): every pixel a literal code after a
// clear code, so the codes stay 3 bits long.
Bytes whiteGif(int width, int height)
{
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                 static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0x80, 0, 0,
                 0, 0, 0, 0xFF, 0xFF, 0xFF,  // black and white
                 ',', 0, 0, 0, 0, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                 static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0, 2};
    Bytes codes;
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&](std::uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            codes.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        put(4);  // clear
        put(1);  // white
    }
    put(5);  // end
    if (count > 0)
        codes.push_back(static_cast<std::uint8_t>(bits));
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
        gif.push_back(static_cast<std::uint8_t>(n));
        gif.insert(gif.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                   codes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    gif.insert(gif.end(), {0, ';'});
    return gif;
}

// The formats Qt reads besides PNG are measured as well: a GIF and a BMP of one set come in.
TEST(PictureImport, GifAndBmpPicturesAreMeasuredAndRead)
{
    QImage image(128, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    const std::pair<const char*, Bytes> files[] = {{"GIF", whiteGif(128, 48)}, {"BMP", Bytes(bmp.begin(), bmp.end())}};
    for (const auto& [format, file] : files) {
        QtFiles qt;
        const auto size = qt.pictureSize(file);
        ASSERT_TRUE(size) << format;
        EXPECT_EQ(size->width, 128) << format;
        EXPECT_EQ(size->height, 48) << format;
        EXPECT_EQ(importedOnDisk(file), "1 sets") << format;
    }
}
