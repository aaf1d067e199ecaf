#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/qtdialogs.h"

namespace rastrel {

// The text, one spin box per field beside its caption, and OK and Отмена below. Enter in a
// spin box commits its text and passes the key on to the default button; Escape and the
// title bar cancel.
std::optional<std::vector<int>> QtDialogs::askNumbers(const std::string& text, const std::vector<NumberField>& fields,
                                                      const std::string& title)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QString::fromStdString(title.empty() ? std::string("Rastrel") : title));
    auto* label = new QLabel(QString::fromStdString(text), &dialog);
    label->setObjectName(QStringLiteral("questionText"));
    label->setTextFormat(Qt::PlainText);
    // A wrapping label alone makes the dialog narrow and breaks even a short question: the
    // question keeps its width on one line, up to about sixty characters.
    label->setMinimumWidth(std::min(label->sizeHint().width(), 60 * label->fontMetrics().averageCharWidth()));
    label->setWordWrap(true);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    std::vector<QSpinBox*> boxes;
    for (const NumberField& field : fields) {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(QStringLiteral("numberField%1").arg(boxes.size()));
        box->setRange(field.minimum, field.maximum);
        box->setValue(field.value);  // clamped into the range
        // Plain text, so a caption is never read as markup; an '&' in it still gives Alt+letter.
        auto* caption = new QLabel(QString::fromStdString(field.caption), &dialog);
        caption->setTextFormat(Qt::PlainText);
        caption->setBuddy(box);
        form->addRow(caption, box);
        boxes.push_back(box);
    }
    // One width for all the boxes, the widest range's, so they line up.
    int boxWidth = 0;
    for (QSpinBox* box : boxes)
        boxWidth = std::max(boxWidth, box->sizeHint().width());
    for (QSpinBox* box : boxes)
        box->setMinimumWidth(boxWidth);
    QDialogButtonBox* buttons = okCancelButtons(dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (!boxes.empty()) {
        // Selected, so the first digit typed replaces the value.
        boxes.front()->setFocus();
        boxes.front()->selectAll();
    }
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    std::vector<int> values;
    // A spin box tracks the keyboard: its value follows each digit typed, so OK takes a
    // number not yet committed by Enter or by leaving the box.
    for (QSpinBox* box : boxes)
        values.push_back(box->value());
    return values;
}

}  // namespace rastrel
