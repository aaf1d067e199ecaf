#include "dialogs/filedialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTreeView>

#include "platform/filefilters.h"
#include "dialogs/qtdialogs.h"
#include "dialogs/russianfiledetails.h"

namespace rastrel {

namespace {

QLineEdit* fileNameBox(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

const QString sizeKey = QStringLiteral("fileDialog/size");
const QString splitterKey = QStringLiteral("fileDialog/splitter");

// The widgets of Qt's dialog, by the names Qt gives them.
QSplitter* splitterOf(const QFileDialog& dialog) { return dialog.findChild<QSplitter*>(QStringLiteral("splitter")); }

// Fits the dialog it watches to its contents: the columns of the detail list whenever the
// dialog shows or has read or entered a folder (a folder read before has its rows at once,
// a new one after a while), the name column widened to any room left beside the others,
// and the sidebar when the dialog shows.
class ContentsFit : public QObject {
public:
    explicit ContentsFit(QFileDialog& dialog)
        : QObject(&dialog),
          dialog(dialog),
          files(dialog.findChild<QTreeView*>(QStringLiteral("treeView"))),
          sidebar(dialog.findChild<QListView*>(QStringLiteral("sidebar"))),
          splitter(splitterOf(dialog))
    {
        dialog.installEventFilter(this);
        if (files) {
            namesViewport = files->viewport();
            namesViewport->installEventFilter(this);
        }
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, &ContentsFit::fitColumns);
        connect(&dialog, &QFileDialog::directoryEntered, this, &ContentsFit::fitColumns, Qt::QueuedConnection);
        // A place dropped on the sidebar, or the places of the other dialog.
        if (sidebar && sidebar->model())
            connect(sidebar->model(), &QAbstractItemModel::rowsInserted, this, &ContentsFit::fitSidebar,
                    Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog && event->type() == QEvent::Show) {
            fitColumns();
            fitSidebar();
        } else if (event->type() == QEvent::Resize && watched == namesViewport) {
            widenNames();
        }
        return false;
    }

private:
    void fitColumns()
    {
        if (!files)
            return;
        for (int column = 0; column < files->header()->count(); ++column)
            if (!files->isColumnHidden(column))
                files->resizeColumnToContents(column);
        namesWidth = files->header()->sectionSize(0);
        widenNames();
    }

    void widenNames()
    {
        QHeaderView* header = files->header();
        if (namesWidth == 0 || header->count() == 0)
            return;
        const int room = files->viewport()->width() - (header->length() - header->sectionSize(0));
        const int width = std::max(namesWidth, room);
        if (header->sectionSize(0) != width)
            header->resizeSection(0, width);
    }

    void fitSidebar()
    {
        // A hidden dialog's splitter has not its width yet; it is fitted as it shows.
        if (!dialog.isVisible() || !sidebar || !splitter || splitter->count() < 2 || splitter->widget(0) != sidebar)
            return;
        int needed = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth();
        if (sidebar->verticalScrollBar()->isVisible())
            needed += sidebar->verticalScrollBar()->width();
        QList<int> sizes = splitter->sizes();
        if (sizes[0] >= needed)
            return;
        sizes[1] = std::max(0, sizes[1] - (needed - sizes[0]));
        sizes[0] = needed;
        splitter->setSizes(sizes);
    }

    QFileDialog& dialog;
    QTreeView* files;
    QListView* sidebar;
    QSplitter* splitter;
    // Compared with, never called: the list is gone before its viewport's last events.
    QObject* namesViewport = nullptr;
    int namesWidth = 0;  // the name column's width by its contents
};

}  // namespace

FileDialogLayout readFileDialogLayout()
{
    const QSettings settings;
    FileDialogLayout layout;
    const QVariant size = settings.value(sizeKey);
    if (size.typeId() == QMetaType::QSize && size.toSize().isValid())
        layout.size = size.toSize();
    const QVariant splitter = settings.value(splitterKey);
    if (splitter.typeId() == QMetaType::QByteArray)
        layout.splitter = splitter.toByteArray();
    return layout;
}

void writeFileDialogLayout(const FileDialogLayout& layout)
{
    QSettings settings;
    settings.setValue(sizeKey, layout.size);
    settings.setValue(splitterKey, layout.splitter);
}

void applyFileDialogLayout(QFileDialog& dialog, const FileDialogLayout& layout, const QSize& available)
{
    const QSize size = (layout.size.isValid() ? layout.size : defaultFileDialogSize)
                           .boundedTo(available)
                           .expandedTo(dialog.minimumSizeHint());
    if (dialog.size() != size)
        dialog.resize(size);
    QSplitter* splitter = splitterOf(dialog);
    // A broken state leaves the splitter as it is.
    if (splitter && !layout.splitter.isEmpty() && splitter->saveState() != layout.splitter)
        splitter->restoreState(layout.splitter);
}

FileDialogLayout fileDialogLayout(const QFileDialog& dialog)
{
    const QSplitter* splitter = splitterOf(dialog);
    return {dialog.size(), splitter ? splitter->saveState() : QByteArray()};
}

void fitFileDialogToContents(QFileDialog& dialog) { new ContentsFit(dialog); }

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

FileFilter chosenFilter(const FilterTable& filters, const QString& selectedNameFilter)
{
    const FilterTable offered = offeredFilters(filters);
    const std::vector<std::string> shown = qtNameFilters(filters);
    for (std::size_t i = 0; i < shown.size() && i < offered.size(); ++i)
        if (QString::fromStdString(shown[i]) == selectedNameFilter)
            return offered[i];
    return {};
}

// Each dialog writes its state as it goes, so the one shown last goes last and its state stays.
QtDialogs::~QtDialogs()
{
    QFileDialog* last = lastShown.data();
    for (QFileDialog* dialog : {openDialog.dialog.data(), saveDialog.dialog.data()})
        if (dialog != last)
            delete dialog;
    delete last;
}

void QtDialogs::keepFileDialogState() { delete lastShown.data(); }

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
        fitFileDialogToContents(*kept.dialog);
        if (!keptLayout)
            keptLayout = readFileDialogLayout();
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
    // Both dialogs open at the size either was left at.
    if (const QScreen* screen = dialog.screen())
        applyFileDialogLayout(dialog, *keptLayout, screen->availableGeometry().size());
    // The completion list of the file name box is a window of its own, filled once the
    // folder has been read; left attached to a hidden dialog it could open after the dialog
    // has gone and take the next click.
    QLineEdit* name = fileNameBox(dialog);
    if (name && kept.completion)
        name->setCompleter(kept.completion);
    const bool accepted = runModal(dialog) == QDialog::Accepted;
    if (name)
        name->setCompleter(nullptr);
    if (const FileDialogLayout left = fileDialogLayout(dialog); left != *keptLayout) {
        keptLayout = left;
        writeFileDialogLayout(left);
    }
    if (!accepted)
        return {};
    DialogResult result = dialogResult(dialog.selectedFiles());
    const FileFilter chosenType = chosenFilter(filters, dialog.selectedNameFilter());
    result.pattern = chosenType.pattern;
    result.description = chosenType.description;
    return result;
}

}  // namespace rastrel
