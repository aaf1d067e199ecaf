#include "dialogs/russianfiledetails.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace rastrel {

namespace {

// The columns of QFileSystemModel.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

QLocale russian() { return QLocale(QLocale::Russian, QLocale::Russia); }

}  // namespace

QString russianFileSize(qint64 bytes)
{
    if (bytes >= 1024)
        return russian().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    const qint64 lastTwo = bytes % 100, last = bytes % 10;
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return russian().toString(bytes) + (few ? QStringLiteral(" байта") : QStringLiteral(" байт"));
}

// Folders keep the list's empty size.
QVariant RussianFileDetails::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != sizeColumn && index.column() != dateColumn))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == dateColumn)
        return russian().toString(files->lastModified(source), QLocale::ShortFormat);
    if (files->isDir(source))
        return QIdentityProxyModel::data(index, role);
    return russianFileSize(files->size(source));
}

}  // namespace rastrel
