/*
 * Puts a copy on the desktop clipboard as one object holding both glyph data and text, and reads
 * each form back on its own, giving nullopt when it is absent.
 */
#include "clipboard/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "clipboard/clipboardhandoff.h"
#include "text/glyphtext.h"

namespace rastrel {

void QtClipboard::put(const std::string& glyphData, const std::string& text)
{
    auto* contents = new QMimeData;
    contents->setData(QString::fromLatin1(glyphDataType), QByteArray::fromStdString(glyphData));
    contents->setText(QString::fromStdString(text));
    // The clipboard takes ownership of the object, so it is not deleted here. The hand-off must
    // follow, as it offers the manager what the clipboard holds by then.
    QGuiApplication::clipboard()->setMimeData(contents);
    contentsCopied();
}

std::optional<std::string> QtClipboard::glyphData() const
{
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromLatin1(glyphDataType);
    if (!contents || !contents->hasFormat(type))
        return std::nullopt;
    return contents->data(type).toStdString();
}

std::optional<std::string> QtClipboard::text() const
{
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
    if (!contents || !contents->hasText())
        return std::nullopt;
    return contents->text().toStdString();
}

}  // namespace rastrel
