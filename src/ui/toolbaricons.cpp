#include "ui/toolbaricons.h"

#include <QPixmap>

namespace rastrel {

QIcon toolbaricon(int)
{
    QPixmap picture(24, 24);
    picture.fill(QColor(192, 192, 192));
    return QIcon(picture);
}

}  // namespace rastrel
