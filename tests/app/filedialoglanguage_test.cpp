/*
 * Checks that file sizes, translated strings and a live file dialog come out in Russian. The first
 * test calls the size formatter directly, the second asks the application for translations, and
 * the last shows a QFileDialog set up by prepareFileDialog and reads its model and child widgets.
 * None of them installs a translator or sets the locale, so both must be in place before they run.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "dialogs/filedialog.h"
#include "dialogs/russianfiledetails.h"

using namespace rastrel;

namespace {

const FilterTable fontTypes{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};

// Only ASCII letters count: digits, punctuation and the empty string pass, and so does a Cyrillic
// letter that looks Latin.
bool hasLatin(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); }

}  // namespace

TEST(FileDialogLanguage, SizesInRussianWithTheirPlurals)
{
    // The word follows the last digit except for numbers ending in 11 to 14, hence 22 and 122
    // against 12 and 112. From 1024 up the size is divided by powers of 1024 and rounded to two
    // places: 5000 / 1024 = 4.883 gives 4,88.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 байт"},     {1, "1 байт"},     {2, "2 байта"},     {4, "4 байта"},       {5, "5 байт"},
        {11, "11 байт"},   {12, "12 байт"},   {14, "14 байт"},    {21, "21 байт"},      {22, "22 байта"},
        {112, "112 байт"}, {122, "122 байта"}, {1023, "1\u00a0023 байта"}, {1024, "1,00 кБ"}, {5000, "4,88 кБ"},
        {1234567, "1,18 МБ"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(russianFileSize(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(FileDialogLanguage, TheProgramsTranslationFillsOnlyWhatQtsLacks)
{
    // The third argument is the disambiguation, part of the key under which the text is looked up.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("Папка"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), QStringLiteral("Диск"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Back"), QStringLiteral("Назад"));  // Qt's own
    // A text that no translator knows comes back unchanged.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "no such text"), QStringLiteral("no such text"));
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
}

// The real dialog over a folder with a subfolder and two files: its list, its captions and
// its buttons have no English left in them; sizes and dates are written the Russian way.
TEST(FileDialogLanguage, TheDialogSpeaksOnlyRussian)
{
    QTemporaryDir dir;
    const QDateTime changed(QDate(2024, 3, 5), QTime(14, 7));
    QDir(dir.path()).mkdir(QStringLiteral("Шрифты"));
    // The sizes put one file on each side of 1024, so both ways of writing a size appear in the
    // list.
    for (const auto& [name, size] : {std::pair{"demo.gly", 2}, {"big.bin", 5000}}) {
        QFile file(dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.flush();  // or closing it writes, and the time changes again
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }

    QFileDialog dialog;
    prepareFileDialog(dialog, FileDialogMode::open, dir.path().toStdString(), fontTypes, "");
    // big.bin does not match *.gly, and the wait below needs all three entries listed.
    dialog.selectNameFilter(QStringLiteral("Все файлы (*)"));
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* list = view->model();
    // The kinds of the entries follow their names.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The file system model fills in the background, so rows may be absent at first.
            if (list->rowCount(view->rootIndex()) != 3)
                return false;
            for (int r = 0; r < 3; ++r)
                if (list->index(r, 2, view->rootIndex()).data().toString().isEmpty())
                    return false;
            return true;
        },
        10000));

    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Имя", "Размер", "Тип", "Дата изменения"}));

    const QRegularExpression russianDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
    for (int r = 0; r < 3; ++r) {
        const auto cell = [&](int column) { return list->index(r, column, view->rootIndex()).data().toString(); };
        SCOPED_TRACE(cell(0).toStdString());
        // Column 0 is left out because the file names themselves are Latin.
        for (int c = 1; c < 4; ++c)
            EXPECT_FALSE(hasLatin(cell(c))) << cell(c).toStdString();
        EXPECT_TRUE(russianDate.match(cell(3)).hasMatch()) << cell(3).toStdString();
        if (cell(0) == QStringLiteral("Шрифты")) {
            EXPECT_EQ(cell(2), QStringLiteral("Папка"));
            EXPECT_EQ(cell(1), QString());
        } else {
            // Only the files had their time set; the folder's date is checked for its form alone.
            EXPECT_EQ(cell(3), QStringLiteral("05.03.2024 14:07"));
            EXPECT_EQ(cell(1), cell(0) == QStringLiteral("big.bin") ? QStringLiteral("4,88 кБ") : QStringLiteral("2 байта"));
        }
    }

    // Every caption, button, tip and accessible name; the file types name the GLY format.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        QStringList texts{w->toolTip(), w->accessibleName()};
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            texts << l->text();
        // Combo boxes are neither buttons nor labels, so of them only the tip and accessible name
        // are read.
        for (const QString& text : texts)
            EXPECT_FALSE(hasLatin(text)) << w->objectName().toStdString() << ": " << text.toStdString();
    }
}
