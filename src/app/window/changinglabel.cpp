#include "window/changinglabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace rastrel {

ChangingLabel::ChangingLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Every pixel is painted here, the ground included: nothing behind the label is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // As the pictures: no desktop window has the safe-area margins of a phone's screen edge,
    // which are looked up through every parent each time the contents are asked for.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

// The text where QLabel puts it: inside the margin and, in a frame, indented by half an "x"
// from the sides it is aligned to.
void ChangingLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    const QString shown = text();
    const bool rightToLeft = shown.isRightToLeft();
    const Qt::Alignment align =
        QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, alignment());
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (align & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignTop | Qt::AlignBottom)) {
        int indentation = indent();
        if (indentation < 0 && frameWidth())
            indentation = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
        if (indentation > 0) {
            if (align & Qt::AlignLeft)
                area.setLeft(area.left() + indentation);
            if (align & Qt::AlignRight)
                area.setRight(area.right() - indentation);
            if (align & Qt::AlignTop)
                area.setTop(area.top() + indentation);
            if (align & Qt::AlignBottom)
                area.setBottom(area.bottom() - indentation);
        }
    }
    const int flags = static_cast<int>(align) | (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace rastrel
