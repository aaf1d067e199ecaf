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
#include "fontsamples.h"
#include "formats/export/pictureexport.h"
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

// A GIF of the pixels' indexes into a table of black and white, written by hand (Qt writes
// none): every pixel a literal code after a clear code, so the codes stay 3 bits long; an
// index of 2 or 3 lies past the table.
Bytes gifOf(int width, int height, const std::vector<std::uint8_t>& indexes)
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
    for (const std::uint8_t index : indexes) {
        put(4);  // clear
        put(index);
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

Bytes whiteGif(int width, int height)
{
    return gifOf(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 1));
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

namespace {

// Whether the pixel x, y of the sets' picture at scale 1 is ink.
bool inkAt(const std::vector<SpectrumSet>& sets, int x, int y)
{
    const int set = y / pictureSetHeight, row = y % pictureSetHeight;
    const int character = row / glyphSize * pictureColumns + x / glyphSize;
    return sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(character * glyphSize + row % glyphSize)] &
           (0x80 >> x % glyphSize);
}

// The sets' picture at scale k in the format, each pixel given by pixel(ink, x, y) (an index
// or a colour, as QImage::setPixel takes it); off the centre of its block a pixel is drawn
// as the opposite one, which a reader that looks at the centre never sees.
template <class Pixel>
QImage drawnSets(const std::vector<SpectrumSet>& sets, int k, QImage::Format format, Pixel pixel,
                 const QList<QRgb>& colours = {})
{
    QImage image(pictureSetWidth * k, pictureSetHeight * k * static_cast<int>(sets.size()), format);
    if (!colours.isEmpty())
        image.setColorTable(colours);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool centre = x % k == k / 2 && y % k == k / 2;
            const auto value = pixel(inkAt(sets, x / k, y / k) == centre, x, y);
            if (format == QImage::Format_Indexed8)  // setPixel refuses an index past the table
                image.scanLine(y)[x] = static_cast<uchar>(value);
            else
                image.setPixel(x, y, value);
        }
    return image;
}

Bytes saved(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        ADD_FAILURE() << "QImage did not save " << format;
    return Bytes(bytes.begin(), bytes.end());
}

// The sets as they were read before pictures came to the reader in their own form: every
// picture converted to 32-bit ARGB first.
ImportResult readAsArgb(const Bytes& file)
{
    const QImage image = QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                                                  static_cast<qsizetype>(file.size())))
                             .convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        pixels.insert(pixels.end(), row, row + image.width());
    }
    return readPictureSets(argbPicture(image.width(), image.height(), pixels));
}

}  // namespace

// Every kind of picture file comes to the reader in the form it was decoded in, a one-bit or
// indexed picture with its table, and gives the sets that reading it as 32-bit ARGB gave.
TEST(PictureImport, EveryKindOfPictureGivesTheSetsItGaveAs32Bits)
{
    std::vector<SpectrumSet> sets = realFonts();
    sets.push_back(patternSet(1));
    const auto varied = [](int x, int y) { return (x * 7 + y * 3) % 5; };
    // Dark and light colours of every hue, by brightness ink and paper.
    const auto colour = [&](bool ink, int x, int y) -> QRgb {
        static const QRgb dark[] = {0xFF000000, 0xFF7F7F7F, 0xFFFF0000, 0xFF0000FF, 0xFF303000};
        static const QRgb light[] = {0xFFFFFFFF, 0xFF808080, 0xFF00FF00, 0xFFFFFF00, 0xFFC0C0FF};
        return (ink ? dark : light)[varied(x, y)];
    };
    // Paper less than half opaque, ink at least, in any colour.
    const auto translucent = [&](bool ink, int x, int y) -> QRgb {
        const QRgb rgb = colour(!ink, y, x) & 0x00FFFFFF;
        return rgb | static_cast<QRgb>(ink ? 0x80 + varied(x, y) * 31 : varied(x, y) * 31) << 24;
    };
    const auto grey = [&](bool ink, int x, int y) -> QRgb {
        const int level = ink ? varied(x, y) * 31 : 128 + varied(x, y) * 31;
        return qRgb(level, level, level);
    };
    const auto oneBit = [](bool ink, int, int) -> uint { return ink ? 1 : 0; };
    const auto oneBitInverse = [](bool ink, int, int) -> uint { return ink ? 0 : 1; };
    const auto indexed = [&](bool ink, int x, int y) -> uint { return (ink ? 2 : 0) + varied(x, y) % 2; };
    const QList<QRgb> whiteBlack = {0xFFFFFFFF, 0xFF000000};
    const QList<QRgb> opaqueTable = {0xFFFFFFFF, 0xFFC0FFC0, 0xFF000000, 0xFF7F0000, 0x00000000};  // the last unused
    const QList<QRgb> clearTable = {0x00FFFFFF, 0x7F000000, 0x80FFFFFF, 0xFF000000};

    std::vector<std::uint8_t> gifIndexes;  // ink 0 or 3 (past the table: the last colour, white)
    for (int y = 0; y < 48 * static_cast<int>(sets.size()); ++y)
        for (int x = 0; x < 128; ++x)
            gifIndexes.push_back(inkAt(sets, x, y) ? 0 : varied(x, y) % 2 ? 1 : 3);

    struct Case {
        const char* what;
        Bytes file;
        PixelFormat form;  // as the picture comes to the reader
        bool sameSets = true;  // reads as the sets drawn
    };
    // Past its table a pixel is clear black, as QImage reads it: the picture then marks paper
    // with transparency, and its opaque paper is ink.
    const auto pastTheTable = [&](bool ink, int x, int y) -> uint { return ink ? 1 : varied(x, y) % 2 ? 0 : 7; };
    const Case cases[] = {
        {"1-bit PNG", saved(drawnSets(sets, 1, QImage::Format_Mono, oneBit, whiteBlack), "PNG"), PixelFormat::mono},
        {"1-bit PNG, black on 0", saved(drawnSets(sets, 1, QImage::Format_Mono, oneBitInverse, {0xFF000000, 0xFFFFFFFF}), "PNG"),
         PixelFormat::mono},
        {"1-bit PNG at scale 2", saved(drawnSets(sets, 2, QImage::Format_Mono, oneBit, whiteBlack), "PNG"),
         PixelFormat::mono},
        {"8-bit indexed PNG", saved(drawnSets(sets, 1, QImage::Format_Indexed8, indexed, opaqueTable), "PNG"),
         PixelFormat::indexed8},
        {"8-bit indexed PNG, transparent paper",
         saved(drawnSets(sets, 1, QImage::Format_Indexed8, indexed, clearTable), "PNG"), PixelFormat::indexed8},
        {"8-bit indexed PNG at scale 3", saved(drawnSets(sets, 3, QImage::Format_Indexed8, indexed, opaqueTable), "PNG"),
         PixelFormat::indexed8},
        {"greyscale PNG", saved(drawnSets(sets, 1, QImage::Format_Grayscale8, grey), "PNG"), PixelFormat::indexed8},
        {"16-bit greyscale PNG", saved(drawnSets(sets, 1, QImage::Format_Grayscale16, grey), "PNG"),
         PixelFormat::argb32},
        {"RGB PNG", saved(drawnSets(sets, 1, QImage::Format_RGB32, colour), "PNG"), PixelFormat::rgb32},
        {"RGB PNG at scale 3", saved(drawnSets(sets, 3, QImage::Format_RGB32, colour), "PNG"), PixelFormat::rgb32},
        {"RGBA PNG", saved(drawnSets(sets, 1, QImage::Format_ARGB32, translucent), "PNG"), PixelFormat::argb32},
        {"RGBA PNG at scale 2", saved(drawnSets(sets, 2, QImage::Format_ARGB32, translucent), "PNG"),
         PixelFormat::argb32},
        {"16-bit RGBA PNG", saved(drawnSets(sets, 1, QImage::Format_RGBA64, translucent), "PNG"), PixelFormat::argb32},
        {"1-bit BMP", saved(drawnSets(sets, 1, QImage::Format_Mono, oneBit, whiteBlack), "BMP"), PixelFormat::mono},
        {"8-bit BMP", saved(drawnSets(sets, 1, QImage::Format_Indexed8, indexed, opaqueTable), "BMP"),
         PixelFormat::indexed8},
        {"24-bit BMP", saved(drawnSets(sets, 1, QImage::Format_RGB32, colour), "BMP"), PixelFormat::rgb32},
        {"8-bit BMP, pixels past its table", saved(drawnSets(sets, 1, QImage::Format_Indexed8, pastTheTable, whiteBlack), "BMP"),
         PixelFormat::indexed8, false},
        {"GIF", gifOf(128, 48 * static_cast<int>(sets.size()), gifIndexes), PixelFormat::rgb32},  // as Qt decodes it
    };
    for (const Case& c : cases) {
        QtFiles qt;
        const std::optional<PixelImage> picture = qt.decodePicture(c.file);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->format, c.form) << c.what;
        const ImportResult read = readPictureSets(*picture);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.error;
        EXPECT_EQ(read.sets, readAsArgb(c.file).sets) << c.what;
        EXPECT_EQ(read.sets == sets, c.sameSets) << c.what;
    }
}

// The export writes the one-bit picture of the sets, white paper and black ink, which reads
// back as the same sets, pixel for pixel what a 32-bit picture of them shows.
TEST(PictureImport, TheExportedPngIsOneBitBlackOnWhite)
{
    QtFiles qt;
    const std::vector<SpectrumSet> sets = patternSets(64);
    const Bytes png = qt.encodePng(writePictureSets(sets));
    const QImage image = QImage::fromData(QByteArray(reinterpret_cast<const char*>(png.data()),
                                                     static_cast<qsizetype>(png.size())));
    ASSERT_EQ(image.format(), QImage::Format_Mono);
    EXPECT_EQ(image.colorTable(), (QList<QRgb>{0xFFFFFFFF, 0xFF000000}));
    ASSERT_EQ(image.size(), QSize(128, 48 * 64));
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            wrong += image.pixel(x, y) != (inkAt(sets, x, y) ? 0xFF000000 : 0xFFFFFFFF);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(readPictureSets(*qt.decodePicture(png)).sets, sets);
}
