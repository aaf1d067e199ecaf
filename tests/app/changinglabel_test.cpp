#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "window/changinglabel.h"

using namespace rastrel;

namespace {

QImage drawn(QWidget& label)
{
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The label draws just what a QLabel of the same text, frame, alignment, margin and indent
// draws, the texts of the window's boxes and fields among them: in the boxes, framed and
// centred; in the status bar, unframed on the left; and with the indent QLabel gives a
// framed text aligned to a side.
TEST(ChangingLabel, DrawsWhatAQLabelDraws)
{
    const struct {
        const char* text;
        int frame;
        Qt::Alignment alignment;
        int margin, indent;
        QSize size;
    } cases[] = {
        {"65", QFrame::Box | QFrame::Plain, Qt::AlignCenter, 0, -1, {33, 25}},
        {"A", QFrame::Box | QFrame::Plain, Qt::AlignCenter, 0, -1, {32, 25}},
        {"Символ 32, пробел", QFrame::NoFrame, Qt::AlignLeft | Qt::AlignVCenter, 0, -1, {119, 17}},
        {"Клетка 3, 5", QFrame::NoFrame, Qt::AlignLeft | Qt::AlignVCenter, 0, -1, {72, 17}},
        {"Набор 2 из 3", QFrame::Box | QFrame::Plain, Qt::AlignRight | Qt::AlignTop, 0, -1, {120, 30}},
        {"Набор 2 из 3", QFrame::Panel | QFrame::Sunken, Qt::AlignLeft | Qt::AlignBottom, 2, -1, {120, 30}},
        {"\x7f", QFrame::Box | QFrame::Plain, Qt::AlignCenter, 0, 4, {32, 25}},
        {"", QFrame::Box | QFrame::Plain, Qt::AlignCenter, 0, -1, {32, 25}},
    };
    QFont bold;
    bold.setBold(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QLabel plain;
        ChangingLabel changing(nullptr);
        for (QLabel* label : {&plain, static_cast<QLabel*>(&changing)}) {
            label->setTextFormat(Qt::PlainText);
            label->setAutoFillBackground(true);
            label->setFrameStyle(c.frame);
            label->setAlignment(c.alignment);
            label->setMargin(c.margin);
            label->setIndent(c.indent);
            label->setFont(bold);
            label->setText(QString::fromUtf8(c.text));
            label->resize(c.size);
        }
        EXPECT_EQ(drawn(changing), drawn(plain));
    }
}
