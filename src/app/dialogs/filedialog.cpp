#include "dialogs/filedialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "platform/filefilters.h"
#include "dialogs/qtdialogs.h"

namespace rastrel {

// Only what differs is set: a kept dialog set up again costs next to nothing, while
// setting the type list again makes the dialog filter its folder anew.
void prepareFileDialog(QFileDialog& dialog, FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                     const std::string& defaultExtension)
{
    const bool open = mode == FileDialogMode::open;
    const QFileDialog::Options options = QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks;
    if (dialog.options() != options)
        dialog.setOptions(options);
    dialog.setWindowTitle(open ? QStringLiteral("Открыть файл") : QStringLiteral("Сохранить файл"));
    const QFileDialog::AcceptMode acceptMode = open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave;
    if (dialog.acceptMode() != acceptMode)
        dialog.setAcceptMode(acceptMode);
    const QFileDialog::FileMode fileMode = open ? QFileDialog::ExistingFiles : QFileDialog::AnyFile;
    if (dialog.fileMode() != fileMode)
        dialog.setFileMode(fileMode);
    QStringList types;
    for (const std::string& type : qtNameFilters(filters))
        types << QString::fromStdString(type);
    if (dialog.nameFilters() != types)
        dialog.setNameFilters(types);
    if (!types.isEmpty() && dialog.selectedNameFilter() != types.front())
        dialog.selectNameFilter(types.front());
    dialog.setDirectory(QString::fromStdString(folder));
    QString suffix = QString::fromStdString(defaultExtension);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (dialog.defaultSuffix() != suffix)
        dialog.setDefaultSuffix(suffix);
    // A kept dialog opens as a new one would: no file named and none selected. The widgets
    // are Qt's own, found by the names Qt gives them.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
    for (const char* view : {"listView", "treeView"})
        if (auto* files = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(view)))
            files->clearSelection();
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

QtDialogs::~QtDialogs()
{
    delete openDialog.data();
    delete saveDialog.data();
}

QFileDialog& QtDialogs::fileDialog(FileDialogMode mode)
{
    QPointer<QFileDialog>& kept = mode == FileDialogMode::open ? openDialog : saveDialog;
    if (!kept)
        kept = new QFileDialog(owner);
    return *kept;
}

void QtDialogs::buildFileDialog(FileDialogMode mode) { fileDialog(mode); }

DialogResult QtDialogs::chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                                   const std::string& defaultExtension)
{
    QFileDialog& dialog = fileDialog(mode);
    prepareFileDialog(dialog, mode, folder, filters, defaultExtension);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialogResult(dialog.selectedFiles());
}

}  // namespace rastrel
