// How the main window meets the desktop: its title, and a font file named at start or dropped on it.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "window/mainwindow.h"

namespace rastrel {

namespace {

// The first of the dropped items that is a local file, not a folder; empty when there is none.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir())
            return url.toLocalFile();
    return {};
}

}  // namespace

// The desktop's convention: the file's name, not its path, before the program's name, and
// Qt's mark of unsaved work in place of "[*]".
void MainWindow::showDocumentState(const std::optional<std::string>& filePath, bool modified)
{
    const QString path = filePath ? QString::fromStdString(*filePath) : QString();
    const QString name = filePath ? QFileInfo(path).fileName() : QStringLiteral("Без имени");
    setWindowFilePath(path);
    setWindowTitle(name + QStringLiteral("[*] — Rastrel"));
    setWindowModified(modified);
}

// A relative path is taken from the working folder, so the font keeps its place when saved.
void MainWindow::openAtStart(const QString& argument)
{
    const QUrl url(argument);
    const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
    core->commands.openFile(QFileInfo(path).absoluteFilePath().toStdString());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The file opens after the drop has been answered, so the save question does not hold up
// the program the file was dragged from.
void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] { core->commands.openDroppedFile(path.toStdString()); });
}

}  // namespace rastrel
