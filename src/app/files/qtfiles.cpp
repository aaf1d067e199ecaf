#include "files/qtfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>

namespace rastrel {

bool QtFiles::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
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

ReadResult QtFiles::readFile(const std::string& path, std::size_t limit)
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

}  // namespace rastrel
