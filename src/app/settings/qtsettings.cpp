#include "settings/qtsettings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace rastrel {

namespace {

// The settings file as Qt decides whether to read it again: Qt keeps what it read of a file
// for the whole process and reads it again only once its size or modification time has
// changed, and only the QSettings that reads it is told of a fault.
struct FileState {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    friend bool operator==(const FileState&, const FileState&) = default;
};

FileState stateOf(const QString& path)
{
    const QFileInfo file(path);
    return {file.exists(), file.size(), file.lastModified()};
}

// The file as it was when Qt last found it broken or unreadable; while it stays so, what Qt
// kept of it is not taken.
std::optional<FileState> faultyFile;

}  // namespace

// A file with a fault anywhere is not read at all. In the file Qt stores a list of one as a
// plain string, which a person may write too, and an empty list as "@Invalid()", no value.
std::optional<std::vector<std::string>> QtSettings::stringList(const std::string& key)
{
    const QSettings settings;
    const QString name = QString::fromStdString(key);
    const QVariant value = settings.value(name);
    const FileState file = stateOf(settings.fileName());
    if (settings.status() != QSettings::NoError)
        faultyFile = file;
    if (faultyFile == file || !settings.contains(name))
        return std::nullopt;
    // A value of any other type converts to no texts.
    std::vector<std::string> texts;
    for (const QString& text : value.toStringList())
        texts.push_back(text.toStdString());
    return texts;
}

// Over a broken file Qt writes the new value with what it could read of the rest, and the
// file is whole again; the status then tells of that read, not of the write.
bool QtSettings::setStringList(const std::string& key, const std::vector<std::string>& values)
{
    QStringList texts;
    for (const std::string& text : values)
        texts.push_back(QString::fromStdString(text));
    QSettings settings;
    settings.setValue(QString::fromStdString(key), texts);
    settings.sync();
    return settings.status() != QSettings::AccessError;
}

}  // namespace rastrel
