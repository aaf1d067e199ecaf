#include "dialogs/filedialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>

#include "platform/filefilters.h"
#include "dialogs/qtdialogs.h"
#include "dialogs/russianfiledetails.h"

namespace rastrel {

namespace {

QLineEdit* fileNameBox(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

}  // namespace

// Only what differs is set: a kept dialog set up again costs next to nothing, while
// setting the type list again makes the dialog filter its folder anew.
void prepareFileDialog(QFileDialog& dialog, FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                       const std::string& defaultExtension, const std::string& title, const std::string& proposedName)
{
    const bool open = mode == FileDialogMode::open;
    const QFileDialog::Options options = QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks;
    if (dialog.options() != options)
        dialog.setOptions(options);
    dialog.setWindowTitle(!title.empty() ? QString::fromStdString(title)
                          : open     ? QStringLiteral("Открыть файл")
                                     : QStringLiteral("Сохранить файл"));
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
    if (QLineEdit* name = fileNameBox(dialog))
        name->clear();
    for (const char* view : {"listView", "treeView"})
        if (auto* files = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(view)))
            files->clearSelection();
    // In save mode Qt puts the extension of a newly chosen type in place of the name's.
    if (!proposedName.empty())
        dialog.selectFile(QString::fromStdString(proposedName));
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (dialog.locale() != russian)
        dialog.setLocale(russian);
    if (!dynamic_cast<RussianFileDetails*>(dialog.proxyModel()))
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

QtDialogs::~QtDialogs()
{
    delete openDialog.dialog.data();
    delete saveDialog.dialog.data();
}

QtDialogs::KeptFileDialog& QtDialogs::fileDialog(FileDialogMode mode)
{
    KeptFileDialog& kept = mode == FileDialogMode::open ? openDialog : saveDialog;
    if (!kept.dialog) {
        kept.dialog = new QFileDialog(owner);
        // Qt's own dialog, so the widgets below exist from the start.
        kept.dialog->setOption(QFileDialog::DontUseNativeDialog);
        if (QLineEdit* name = fileNameBox(*kept.dialog)) {
            kept.completion = name->completer();
            name->setCompleter(nullptr);
        }
    }
    return kept;
}

void QtDialogs::buildFileDialog(FileDialogMode mode) { fileDialog(mode); }

DialogResult QtDialogs::chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                                   const std::string& defaultExtension, const std::string& title,
                                   const std::string& proposedName)
{
    KeptFileDialog& kept = fileDialog(mode);
    QFileDialog& dialog = *kept.dialog;
    prepareFileDialog(dialog, mode, folder, filters, defaultExtension, title, proposedName);
    // What a new dialog would have taken over from the last one through Qt's settings.
    if (lastShown && lastShown != &dialog) {
        if (dialog.viewMode() != lastShown->viewMode())
            dialog.setViewMode(lastShown->viewMode());
        if (dialog.history() != lastShown->history())
            dialog.setHistory(lastShown->history());
        if (dialog.sidebarUrls() != lastShown->sidebarUrls())
            dialog.setSidebarUrls(lastShown->sidebarUrls());
    }
    lastShown = &dialog;
    // The completion list of the file name box is a window of its own, filled once the
    // folder has been read; left attached to a hidden dialog it could open after the dialog
    // has gone and take the next click.
    QLineEdit* name = fileNameBox(dialog);
    if (name && kept.completion)
        name->setCompleter(kept.completion);
    const bool accepted = runModal(dialog) == QDialog::Accepted;
    if (name)
        name->setCompleter(nullptr);
    if (!accepted)
        return {};
    DialogResult result = dialogResult(dialog.selectedFiles());
    result.pattern = chosenPattern(filters, dialog.selectedNameFilter());
    return result;
}

}  // namespace rastrel
