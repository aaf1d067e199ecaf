#include "ui/qtfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace rastrel {

bool QtFiles::writefile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

ReadResult QtFiles::readfile(const std::string& path, std::size_t limit)
{
    ReadResult result;
    const QString name = QString::fromStdString(path);
    if (!QFileInfo(name).isFile())
        return result;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray data = file.read(static_cast<qint64>(limit));
    if (file.error() != QFileDevice::NoError)
        return result;
    result.bytes.assign(data.begin(), data.end());
    result.status = ReadResult::ok;
    return result;
}

bool QtFiles::exists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

std::string QtFiles::appfolder()
{
    return QCoreApplication::applicationDirPath().toStdString();
}

namespace {

// Windows-1251 bytes 0x80..0xBF; 0 where the code page has no character. 0xC0..0xFF are
// А..я in order, below 0x80 it is ASCII.
constexpr char32_t high1251[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char to1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= 0x410 && c <= 0x44F)
        return static_cast<char>(0xC0 + (c - 0x410));
    for (int i = 0; i < 64; ++i)
        if (high1251[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

// By table rather than QStringEncoder: the encoder needs ICU for this code page, and
// through ICU it writes 0x1A, not '?', for a character the code page lacks.
std::string QtFiles::toansi(const std::string& text)
{
    std::string bytes;
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        bytes += to1251(c);
    return bytes;
}

}  // namespace rastrel
