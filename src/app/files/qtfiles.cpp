#include "files/qtfiles.h"

#include "files/checkedfile.h"

#include <algorithm>
#include <memory>
#include <string_view>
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

// The format a picture to import is in, by its signature, as Qt's own readers of PNG, BMP and
// GIF tell theirs; empty for any other. Only the reader of that format is offered the bytes:
// Qt's other readers never see them, and none of them is asked whether it knows them.
QByteArray importedFormat(const std::vector<std::uint8_t>& bytes)
{
    const auto startsWith = [&bytes](std::string_view signature) {
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin(),
                                                              [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    if (startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return "gif";
    if (startsWith("BM"))
        return "bmp";
    return {};
}

// Runs use on a reader of the bytes and the size their header gives, when they are a
// picture of an imported format with a valid size; empty otherwise.
template <class Use>
auto withPictureReader(const std::vector<std::uint8_t>& bytes, Use use)
    -> decltype(use(std::declval<QImageReader&>(), QSize()))
{
    const QByteArray format = importedFormat(bytes);
    if (format.isEmpty())
        return std::nullopt;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid())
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

namespace {

// The colour table of a one-bit picture as QImage converts it: black for a missing first
// colour, white for a missing second.
QList<QRgb> monoTable(QList<QRgb> colours)
{
    if (colours.isEmpty())
        colours.append(0xFF000000);
    if (colours.size() < 2)
        colours.append(0xFFFFFFFF);
    return colours.mid(0, 2);
}

// The table of an indexed picture as QImage converts it: the greys when it has none.
QList<QRgb> indexedTable(QList<QRgb> colours)
{
    if (colours.isEmpty())
        for (int i = 0; i < 256; ++i)
            colours.append(qRgb(i, i, i));
    return colours.mid(0, 256);
}

// The picture in a form the core reads, as little converted as may be: a one-bit, indexed,
// grey or 32-bit picture is kept as the decoder gave it, any other becomes 32-bit ARGB.
PixelImage borrowedPicture(QImage image)
{
    PixelFormat format = PixelFormat::argb32;
    QList<QRgb> colours;
    switch (image.format()) {
    case QImage::Format_MonoLSB:
        image = image.convertToFormat(QImage::Format_Mono);
        [[fallthrough]];
    case QImage::Format_Mono:
        format = PixelFormat::mono;
        colours = monoTable(image.colorTable());
        break;
    case QImage::Format_Indexed8:
        format = PixelFormat::indexed8;
        colours = indexedTable(image.colorTable());
        break;
    case QImage::Format_Grayscale8:
        format = PixelFormat::indexed8;
        colours = indexedTable({});
        break;
    case QImage::Format_RGB32:
        format = PixelFormat::rgb32;
        break;
    case QImage::Format_ARGB32:
        break;
    default:
        image = image.convertToFormat(QImage::Format_ARGB32);
        break;
    }
    const auto kept = std::make_shared<const QImage>(std::move(image));
    PixelImage picture{kept->width(), kept->height(), format, static_cast<std::size_t>(kept->bytesPerLine()),
                       std::vector<std::uint32_t>(colours.begin(), colours.end()),
                       std::span(kept->constBits(), static_cast<std::size_t>(kept->sizeInBytes())), kept};
    return picture;
}

}  // namespace

// The core has measured the picture by its header first (pictureSize) and lets through only
// sizes it can read, far below Qt's allocation limit; a picture that decodes larger than its
// header said is refused. The picture keeps the decoded image and reads its rows.
std::optional<PixelImage> QtFiles::decodePicture(const std::vector<std::uint8_t>& bytes)
{
    bool refused = false;
    return decodeAcceptedPicture(bytes, [](PictureSize) { return true; }, refused);
}

// One reader measures the picture by its header and, once the size is accepted, decodes it.
std::optional<PixelImage> QtFiles::decodeAcceptedPicture(const std::vector<std::uint8_t>& bytes,
                                                         const std::function<bool(PictureSize)>& accept, bool& refused)
{
    refused = false;
    QImage decoded;
    const bool read = withPictureReader(bytes, [&](QImageReader& reader, QSize size) -> std::optional<bool> {
        if (!accept(PictureSize{size.width(), size.height()})) {
            refused = true;
            return false;
        }
        return reader.read(&decoded) && !decoded.isNull() && decoded.width() <= size.width() &&
               decoded.height() <= size.height();
    }).value_or(false);
    if (!read)
        return std::nullopt;
    return borrowedPicture(std::move(decoded));
}

namespace {

QImage::Format qtFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::mono: return QImage::Format_Mono;
    case PixelFormat::indexed8: return QImage::Format_Indexed8;
    case PixelFormat::rgb32: return QImage::Format_RGB32;
    case PixelFormat::argb32: break;
    }
    return QImage::Format_ARGB32;
}

}  // namespace

// The picture's own rows, borrowed for the save: a one-bit picture is saved as a one-bit PNG
// with its table, a tenth of the work for the encoder and a much smaller file than 32 bits.
std::vector<std::uint8_t> QtFiles::encodePng(const PixelImage& picture)
{
    QImage image(picture.bytes.data(), picture.width, picture.height, static_cast<qsizetype>(picture.bytesPerLine),
                 qtFormat(picture.format));
    if (picture.format == PixelFormat::mono || picture.format == PixelFormat::indexed8)
        image.setColorTable(QList<QRgb>(picture.colours.begin(), picture.colours.end()));
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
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
