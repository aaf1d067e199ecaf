#pragma once

#include <QIdentityProxyModel>

namespace rastrel {

// Stands between Qt's file dialog and its list of files and writes the sizes and the dates
// of change the Russian way. The list itself formats them in the system's locale, which
// on an English desktop is English, and its Russian sizes read "2 байты" and "4,88 KiB".
class RussianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};

// "1 байт", "2 байта", "5 байт" below a kilobyte, then "4,88 кБ", "1,18 МБ".
QString russianFileSize(qint64 bytes);

}  // namespace rastrel
