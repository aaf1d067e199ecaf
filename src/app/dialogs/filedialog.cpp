#include "dialogs/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

#include "platform/filefilters.h"
#include "dialogs/qtdialogs.h"
#include "dialogs/russianfiledetails.h"

namespace rastrel {

void prepareFileDialog(QFileDialog& dialog, FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                       const std::string& defaultExtension, const std::string& title)
{
    const bool open = mode == FileDialogMode::open;
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks);
    dialog.setWindowTitle(!title.empty() ? QString::fromStdString(title)
                          : open     ? QStringLiteral("Открыть файл")
                                     : QStringLiteral("Сохранить файл"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    QStringList types;
    for (const std::string& type : qtNameFilters(filters))
        types << QString::fromStdString(type);
    dialog.setNameFilters(types);
    if (!types.isEmpty())
        dialog.selectNameFilter(types.front());
    dialog.setDirectory(QString::fromStdString(folder));
    QString suffix = QString::fromStdString(defaultExtension);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    dialog.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    dialog.setProxyModel(new RussianFileDetails(&dialog));
}

DialogResult dialogResult(const QStringList& selected)
{
    if (selected.isEmpty())
        return {};
    DialogResult result;
    result.chosen = true;
    result.folder = QFileInfo(selected.front()).absolutePath().toStdString();
    result.names.clear();
    for (const QString& file : selected)
        result.names.push_back(QFileInfo(file).fileName().toStdString());
    return result;
}

std::string chosenPattern(const FilterTable& filters, const QString& selectedNameFilter)
{
    const FilterTable offered = offeredFilters(filters);
    const std::vector<std::string> shown = qtNameFilters(filters);
    for (std::size_t i = 0; i < shown.size() && i < offered.size(); ++i)
        if (QString::fromStdString(shown[i]) == selectedNameFilter)
            return offered[i].pattern;
    return {};
}

DialogResult QtDialogs::chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                                   const std::string& defaultExtension, const std::string& title)
{
    QFileDialog dialog(owner);
    prepareFileDialog(dialog, mode, folder, filters, defaultExtension, title);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    DialogResult result = dialogResult(dialog.selectedFiles());
    result.pattern = chosenPattern(filters, dialog.selectedNameFilter());
    return result;
}

}  // namespace rastrel
