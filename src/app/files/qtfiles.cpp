#include "files/qtfiles.h"

#include "files/checkedfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringEncoder>

namespace rastrel {

WriteStatus QtFiles::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return writeFileReplacing(path, bytes);
}

ReadResult QtFiles::readFile(const std::string& path, std::size_t limit)
{
    ReadResult result;
    result.status = readRegularFile(path, limit, result.bytes);
    return result;
}

bool QtFiles::exists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

std::string QtFiles::programFolder()
{
    return QCoreApplication::applicationDirPath().toStdString();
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

}  // namespace rastrel
