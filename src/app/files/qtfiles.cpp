#include "files/qtfiles.h"

#include "files/checkedfile.h"

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace rastrel {

WriteStatus QtFiles::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return writeFileReplacing(path, bytes);
}

ReadResult QtFiles::readFile(const std::string& path, std::size_t limit)
{
    ReadResult result;
    result.status = readRegularFile(path, limit, result.bytes, &result.size, &result.stamp);
    return result;
}

bool QtFiles::exists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

// A working folder that has been removed reads as unknown.
std::string QtFiles::workingFolder()
{
    const QFileInfo folder(QDir::currentPath());
    return folder.isDir() ? folder.absoluteFilePath().toStdString() : std::string();
}

std::string QtFiles::homeFolder() { return QDir::homePath().toStdString(); }

// Asked of the system itself, which knows the user's rights, access lists and read-only mounts.
bool QtFiles::isWritableFolder(const std::string& path)
{
    const QString folder = QString::fromStdString(path);
    const QByteArray name = QFile::encodeName(folder);
    return !name.isEmpty() && QFileInfo(folder).isDir() && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
}

// Character by character, because the encoder marks a character the code page lacks
// with the control byte 0x1A where the tape name wants '?'.
std::string QtFiles::toWindows1251(const std::string& text)
{
    QStringEncoder encoder("windows-1251");
    std::string bytes;
    for (const char32_t c : QString::fromStdString(text).toUcs4()) {
        const QByteArray encoded = encoder.isValid() ? QByteArray(encoder.encode(QString::fromUcs4(&c, 1)))
                                                     : QByteArray(c < 0x80 ? 1 : 0, static_cast<char>(c));
        const bool marked = encoded.size() != 1 || (encoded[0] == '\x1A' && c != 0x1A);
        bytes += marked ? '?' : encoded[0];
    }
    return bytes;
}

namespace {

// The formats a picture to import may be in; Qt's other readers are not offered the bytes.
bool isImportedFormat(const QByteArray& format) { return format == "png" || format == "bmp" || format == "gif"; }

// Runs use on a reader of the bytes and the size their header gives, when they are a
// picture of an imported format with a valid size; empty otherwise.
template <class Use>
auto withPictureReader(const std::vector<std::uint8_t>& bytes, Use use)
    -> decltype(use(std::declval<QImageReader&>(), QSize()))
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!isImportedFormat(reader.format()) || !size.isValid())
        return std::nullopt;
    return use(reader, size);
}

}  // namespace

// From the header alone: no pixel is decoded.
std::optional<PictureSize> QtFiles::pictureSize(const std::vector<std::uint8_t>& bytes)
{
    return withPictureReader(bytes, [](QImageReader&, QSize size) -> std::optional<PictureSize> {
        return PictureSize{size.width(), size.height()};
    });
}

// The core has measured the picture by its header first (pictureSize) and lets through only
// sizes it can read, far below Qt's allocation limit; a picture that decodes larger than its
// header said is refused.
std::optional<PixelImage> QtFiles::decodePicture(const std::vector<std::uint8_t>& bytes)
{
    QImage decoded;
    const bool read = withPictureReader(bytes, [&decoded](QImageReader& reader, QSize size) -> std::optional<bool> {
        return reader.read(&decoded) && !decoded.isNull() && decoded.width() <= size.width() &&
               decoded.height() <= size.height();
    }).value_or(false);
    if (!read)
        return std::nullopt;
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    decoded = QImage();
    PixelImage picture{image.width(), image.height(), {}};
    picture.argb.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    // Row by row: a QImage row may be padded beyond its pixels.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(row, row + image.width(), picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * image.width());
    }
    return picture;
}

namespace {

constexpr std::uint32_t opaqueBlack = 0xFF000000, opaqueWhite = 0xFFFFFFFF;

// A picture of black and white only as a one-bit image, eight pixels to a byte with the
// leftmost in bit 7: a tenth of the work for the PNG encoder and a much smaller file, with
// the same pixels when it is read again.
QImage twoColourImage(const PixelImage& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_Mono);
    image.setColorTable({opaqueWhite, opaqueBlack});
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* pixel = picture.argb.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
        uchar* row = image.scanLine(y);
        std::fill_n(row, (picture.width + 7) / 8, uchar(0));
        for (int x = 0; x < picture.width; ++x)
            if (pixel[x] == opaqueBlack)
                row[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
    }
    return image;
}

}  // namespace

std::vector<std::uint8_t> QtFiles::encodePng(const PixelImage& picture)
{
    const bool twoColours = std::all_of(picture.argb.begin(), picture.argb.end(), [](std::uint32_t pixel) {
        return pixel == opaqueBlack || pixel == opaqueWhite;
    });
    // Any other picture is saved from its own pixels, borrowed for the save.
    const QImage image = twoColours ? twoColourImage(picture)
                                    : QImage(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width,
                                             picture.height, picture.width * 4, QImage::Format_ARGB32);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return {png.begin(), png.end()};
}

std::string QtFiles::fromWindows1251(const std::string& bytes)
{
    QStringDecoder decoder("windows-1251");
    QString text = decoder.isValid() ? QString(decoder.decode(QByteArrayView(bytes.data(), bytes.size())))
                                     : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (QChar& c : text)
        if (!c.isPrint() || c == QChar::ReplacementCharacter || (!decoder.isValid() && c.unicode() >= 0x80))
            c = QLatin1Char('?');
    return text.toStdString();
}

std::optional<FileStamp> QtFiles::stamp(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

}  // namespace rastrel
