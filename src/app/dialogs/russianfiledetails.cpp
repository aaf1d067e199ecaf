/*
 * Rewrites the display text of two columns of a QFileSystemModel seen through an identity proxy;
 * other roles, other columns and folder sizes come from the base class.
 */
#include "dialogs/russianfiledetails.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

#include "text/plural.h"

namespace rastrel {

namespace {

// The columns of QFileSystemModel.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

QLocale russian() { return QLocale(QLocale::Russian, QLocale::Russia); }

}  // namespace

QString russianFileSize(qint64 bytes)
{
    // The traditional format divides by 1024 but writes kB, not KiB: 5000 bytes give 5000 / 1024 =
    // 4.88.
    if (bytes >= 1024)
        return russian().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    return russian().toString(bytes) + QLatin1Char(' ') +
           QString::fromStdString(pluralForm(bytes, "байт", "байта", "байт"));
}

// Folders keep the list's empty size.
QVariant RussianFileDetails::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != sizeColumn && index.column() != dateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is mapped before
    // lastModified(), isDir() or size() sees it.
    const QModelIndex source = mapToSource(index);
    if (index.column() == dateColumn)
        return russian().toString(files->lastModified(source), QLocale::ShortFormat);
    if (files->isDir(source))
        return QIdentityProxyModel::data(index, role);
    return russianFileSize(files->size(source));
}

}  // namespace rastrel
