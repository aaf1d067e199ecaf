/*
 * Asks the user to pick one entry of a list and returns its index, or nothing on cancel. The
 * dialog lives on the stack and owns its widgets, so the row is read before the function returns.
 * The button row comes from a helper the number form also uses, and runModal does the showing.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/qtdialogs.h"

namespace rastrel {

QDialogButtonBox* okCancelButtons(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    // The button box only emits signals; without these two connections neither button would close
    // the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// The text, the list with the preselected item current, and OK and Отмена below; a double
// click or Enter on an item takes it as OK does, Escape and the title bar cancel.
std::optional<std::size_t> QtDialogs::chooseItem(const std::string& text, const std::vector<std::string>& items,
                                                 std::size_t preselected, const std::string& title)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QString::fromStdString(title.empty() ? std::string("Rastrel") : title));
    auto* label = new QLabel(QString::fromStdString(text), &dialog);
    label->setObjectName(QStringLiteral("questionText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("itemList"));
    for (const std::string& item : items)
        list->addItem(QString::fromStdString(item));
    // An index past the end falls back to the last item: 7 with three items selects row 2. The
    // empty case is split off because size() - 1 would wrap around.
    list->setCurrentRow(static_cast<int>(std::min(preselected, items.empty() ? 0 : items.size() - 1)));
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24);
    QDialogButtonBox* buttons = okCancelButtons(dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    list->setFocus();
    // With an empty list no row is current, so even OK returns nothing.
    if (runModal(dialog) != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

}  // namespace rastrel
