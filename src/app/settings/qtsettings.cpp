#include "settings/qtsettings.h"

#include <QSettings>
#include <QStringList>

namespace rastrel {

// A fresh QSettings reads the file again when another process has changed it. In the file Qt
// stores a list of one as a plain string, which a person may write too, and an empty list as
// "@Invalid()", which reads back as no value.
std::optional<std::vector<std::string>> QtSettings::stringList(const std::string& key)
{
    const QSettings settings;
    const QString name = QString::fromStdString(key);
    const QVariant value = settings.value(name);
    if (settings.status() != QSettings::NoError || !settings.contains(name))
        return std::nullopt;
    std::vector<std::string> texts;
    if (!value.isValid())
        return texts;
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QString)
        return std::nullopt;
    for (const QString& text : value.toStringList())
        texts.push_back(text.toStdString());
    return texts;
}

// Over a file Qt could not parse the new value is written with what Qt made of the rest.
void QtSettings::setStringList(const std::string& key, const std::vector<std::string>& values)
{
    QStringList texts;
    for (const std::string& text : values)
        texts.push_back(QString::fromStdString(text));
    QSettings settings;
    settings.setValue(QString::fromStdString(key), texts);
}

}  // namespace rastrel
