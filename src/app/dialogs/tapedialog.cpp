/*
 * Builds a fixed-size dialog whose decisions are left to a presenter. Edits and button clicks go
 * to the presenter, which reads and changes the widgets through the TapeDialogView overrides; the
 * check box alone writes straight into chosen. The caller blocks in askTapeParameters and gets
 * chosen back once the dialog has closed.
 */
#include "dialogs/tapedialog.h"

#include <limits>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "application.h"
#include "dialogs/qtdialogs.h"
#include "fonts/windowfonts.h"

namespace rastrel {

// The header declares chosen before presenter, so chosen is ready when the presenter receives it.
// The widget pointers are still null at that point, so the presenter must not call the view before
// start(). CustomizeWindowHint drops the default window decorations, which is why title, system
// menu and close button are asked for one by one.
TapeDialog::TapeDialog(const TapeParameters& initial)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chosen(initial),
      presenter(*this, chosen)
{
    // Created in the order of the focus chain.
    auto* nameCaption = new QLabel(QStringLiteral("Имя файла:"), this);
    auto* addressCaption = new QLabel(QStringLiteral("Адрес:"), this);
    auto* pokeCaption = new QLabel(QStringLiteral("Включение шрифта:"), this);
    clearLabel = new QLabel(this);
    lowBytePokeLabel = new QLabel(this);
    highBytePokeLabel = new QLabel(this);
    nameBox = new QLineEdit(this);
    addressBox = new QLineEdit(this);
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    auto* loaderBox = new QCheckBox(QStringLiteral("Добавить загрузчик на Бейсике"), this);

    setWindowTitle(QStringLiteral("Параметры TAP-файла"));
    setFont(windowFonts().captions);
    // Fifteen twips make a pixel at 96 dots per inch, so the window is 209 by 201 pixels.
    setFixedSize(3135 / 15, 3015 / 15);
    setSizeGripEnabled(false);
    nameCaption->setObjectName(QStringLiteral("nameCaption"));
    addressCaption->setObjectName(QStringLiteral("addressCaption"));
    pokeCaption->setObjectName(QStringLiteral("pokeCaption"));
    clearLabel->setObjectName(QStringLiteral("clearLabel"));
    lowBytePokeLabel->setObjectName(QStringLiteral("lowBytePokeLabel"));
    highBytePokeLabel->setObjectName(QStringLiteral("highBytePokeLabel"));
    nameBox->setObjectName(QStringLiteral("nameBox"));
    addressBox->setObjectName(QStringLiteral("addressBox"));
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    loaderBox->setObjectName(QStringLiteral("loaderBox"));

    nameCaption->setGeometry(twips(480, 120, 975, 255));
    nameBox->setGeometry(twips(1560, 120, 1335, 285));
    addressCaption->setGeometry(twips(120, 480, 1335, 255));
    addressBox->setGeometry(twips(1560, 480, 975, 285));
    pokeCaption->setGeometry(twips(120, 840, 1815, 255));
    // The CLEAR to type before LOAD "" CODE, then the two POKEs: in the order they are typed.
    clearLabel->setGeometry(twips(120, 1200, 2775, 255));
    lowBytePokeLabel->setGeometry(twips(120, 1440, 2775, 255));
    highBytePokeLabel->setGeometry(twips(120, 1680, 2775, 255));
    okButton->setGeometry(twips(120, 2160, 1335, 375));
    cancelButton->setGeometry(twips(1680, 2160, 1335, 375));
    loaderBox->setGeometry(twips(120, 2640, 2895, 255));

    nameCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addressCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // QLineEdit otherwise cuts text at 32767 characters.
    nameBox->setMaxLength(std::numeric_limits<int>::max());
    addressBox->setMaxLength(std::numeric_limits<int>::max());
    // Enter presses OK, or the button that has the focus; Escape cancels.
    okButton->setAutoDefault(true);
    cancelButton->setAutoDefault(true);
    okButton->setDefault(true);
    // Each call places its second widget right after its first, so the pairs must follow the chain
    // from start to end.
    setTabOrder(nameBox, addressBox);
    setTabOrder(addressBox, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, loaderBox);

    // textChanged also fires when setNameText or setAddressText puts in a different text, so a
    // presenter handler that changes its own box is entered again.
    connect(nameBox, &QLineEdit::textChanged, this, [this] { presenter.nameChanged(); });
    connect(addressBox, &QLineEdit::textChanged, this, [this] { presenter.addressChanged(); });
    connect(okButton, &QPushButton::clicked, this, [this] { presenter.accept(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { presenter.cancel(); });
    loaderBox->setChecked(chosen.withLoader);
    // The choice is stored on the click, not on OK, so withLoader may differ from the initial
    // value even after a cancel; accepted tells whether the values were confirmed.
    connect(loaderBox, &QCheckBox::toggled, this, [this](bool checked) { chosen.withLoader = checked; });
    // Runs after the widgets exist and are connected, because the view methods dereference them
    // and text set from here on must reach the handlers.
    presenter.start();
    nameBox->setFocus();
}

// The string is UTF-8, so its size counts bytes, not letters: "Имя" has three letters and six
// bytes.
std::string TapeDialog::nameText() const { return nameBox->text().toStdString(); }
std::string TapeDialog::addressText() const { return addressBox->text().toStdString(); }
void TapeDialog::setNameText(const std::string& text) { nameBox->setText(QString::fromStdString(text)); }
void TapeDialog::setAddressText(const std::string& text) { addressBox->setText(QString::fromStdString(text)); }
void TapeDialog::showLowBytePoke(const std::string& text) { lowBytePokeLabel->setText(QString::fromStdString(text)); }
void TapeDialog::showHighBytePoke(const std::string& text)
{
    highBytePokeLabel->setText(QString::fromStdString(text));
}
void TapeDialog::showClearLine(const std::string& text) { clearLabel->setText(QString::fromStdString(text)); }

// The boxes belong to the dialog, so they stand above it while it stays open.
void TapeDialog::showRefusal(const std::string& text)
{
    QtDialogs(this).showMessage(text, Buttons::ok, Icon::error, "Ошибка");
}

bool TapeDialog::askToGoOn(const std::string& question)
{
    return QtDialogs(this).showMessage(question, Buttons::yesNo, Icon::none, "Параметры TAP-файла") == Answer::yes;
}

// close() leaves QDialog with the rejected result whatever led here, so the outcome has to be read
// from chosen rather than from result().
void TapeDialog::closeDialog() { close(); }

TapeParameters QtDialogs::askTapeParameters(const TapeParameters& initial)
{
    TapeDialog dialog(initial);  // no owner window; modal for the whole program
    runModal(dialog);
    // parameters() refers to a member of the local dialog; returning by value copies it before the
    // dialog is destroyed.
    return dialog.parameters();
}

}  // namespace rastrel
