#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "modal.h"
#include "dialogs/filedialog.h"
#include "dialogs/qtdialogs.h"

using namespace rastrel;
using rastrel::testing::whenShown;

namespace {

const FilterTable fontTypes{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(FileDialog, OpenModeOffersTheTypesInTheFolderAndAllowsSeveralFiles)
{
    QTemporaryDir dir;
    QFileDialog dialog;
    prepareFileDialog(dialog, FileDialogMode::open, dir.path().toStdString(), fontTypes, "");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Открыть файл"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontResolveSymlinks));
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Шрифт Spectrum (GLY) (*.gly)", "Все файлы (*)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Шрифт Spectrum (GLY) (*.gly)"));
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(dialog.defaultSuffix(), QString());
}

TEST(FileDialog, SaveModeConfirmsAnExistingFileAndAddsNoExtension)
{
    QFileDialog dialog;
    prepareFileDialog(dialog, FileDialogMode::save, "/", fontTypes, "");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Сохранить файл"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontResolveSymlinks));
    EXPECT_EQ(dialog.defaultSuffix(), QString());
}

TEST(FileDialog, ATableWithEveryRowSkippedGivesNoTypeList)
{
    QFileDialog dialog;
    prepareFileDialog(dialog, FileDialogMode::open, "/", {{"Звёздочка", "*"}}, "");
    EXPECT_TRUE(dialog.nameFilters().isEmpty());  // not even Qt's own "All Files (*)"
}

TEST(FileDialog, TheResultIsTheFolderOfTheFirstFileAndBareNames)
{
    const DialogResult one = dialogResult({"/home/fonts/demo.gly"});
    EXPECT_TRUE(one.chosen);
    EXPECT_EQ(one.folder, "/home/fonts");
    EXPECT_EQ(one.names, (std::vector<std::string>{"demo.gly"}));

    const DialogResult root = dialogResult({"/demo.gly"});
    EXPECT_EQ(root.folder, "/");
    EXPECT_EQ(root.names, (std::vector<std::string>{"demo.gly"}));

    const DialogResult several = dialogResult({"/f/a.gly", "/f/b.gly"});
    EXPECT_EQ(several.folder, "/f");
    EXPECT_EQ(several.names, (std::vector<std::string>{"a.gly", "b.gly"}));

    const DialogResult none = dialogResult({});
    EXPECT_FALSE(none.chosen);
    EXPECT_EQ(none.folder, "");
    EXPECT_EQ(none.names, (std::vector<std::string>{""}));
}

TEST(FileDialog, TheRealDialogReturnsChosenFilesUnresolvedOrACancellation)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    touch(d + "/a.gly");
    touch(d + "/b.gly");
    ASSERT_TRUE(QFile::link(d + "/a.gly", d + "/link.gly"));
    QtDialogs dialogs(nullptr);

    whenShown<QFileDialog>([](QFileDialog* dialog) {
        dialog->selectFile(QStringLiteral("\"link.gly\" \"b.gly\""));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    DialogResult result = dialogs.chooseFile(FileDialogMode::open, d.toStdString(), fontTypes, "");
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(QDir(QString::fromStdString(result.folder)).canonicalPath(), QDir(d).canonicalPath());
    EXPECT_EQ(result.names, (std::vector<std::string>{"link.gly", "b.gly"}));

    whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    result = dialogs.chooseFile(FileDialogMode::open, d.toStdString(), fontTypes, "");
    EXPECT_FALSE(result.chosen);
    EXPECT_EQ(result.folder, "");
    EXPECT_EQ(result.names, (std::vector<std::string>{""}));

    whenShown<QFileDialog>([](QFileDialog* dialog) {
        dialog->selectFile(QStringLiteral("demo"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    result = dialogs.chooseFile(FileDialogMode::save, d.toStdString(), fontTypes, "");
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.names, (std::vector<std::string>{"demo"}));
}

TEST(FileDialog, TheSaveDialogAsksBeforeAnExistingFile)
{
    QTemporaryDir dir;
    touch(dir.path() + "/a.gly");
    QtDialogs dialogs(nullptr);
    bool asked = false;
    whenShown<QFileDialog>([&asked](QFileDialog* dialog) {
        whenShown<QMessageBox>([&asked](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
        });
        dialog->selectFile(QStringLiteral("a.gly"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const DialogResult result = dialogs.chooseFile(FileDialogMode::save, dir.path().toStdString(), fontTypes, "");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.names, (std::vector<std::string>{"a.gly"}));
}

// The program keeps one dialog per mode; opened again, it is set up as a new one would be.
TEST(FileDialog, AKeptDialogOpensAgainAsANewOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    touch(dir.path() + "/a.gly");
    QtDialogs dialogs(nullptr);
    QFileDialog* first = nullptr;
    whenShown<QFileDialog>([&first, &dir](QFileDialog* dialog) {
        first = dialog;
        dialog->selectNameFilter(QStringLiteral("Все файлы (*)"));
        dialog->setDirectory(dir.path() + "/sub");
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("typed.gly"));
        dialog->reject();
    });
    dialogs.chooseFile(FileDialogMode::open, dir.path().toStdString(), fontTypes, "");

    whenShown<QFileDialog>([&first, &dir](QFileDialog* dialog) {
        EXPECT_EQ(dialog, first);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Открыть файл"));
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Шрифт Spectrum (GLY) (*.gly)"));
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString());
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.chooseFile(FileDialogMode::open, dir.path().toStdString(), fontTypes, "").chosen);

    // The other mode has its own dialog, with its own title and question.
    whenShown<QFileDialog>([&first](QFileDialog* dialog) {
        EXPECT_NE(dialog, first);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->reject();
    });
    dialogs.chooseFile(FileDialogMode::save, dir.path().toStdString(), fontTypes, "");
}

// The completion list of the file name box is a window of its own and is filled once the
// folder has been read, which may be after Enter has closed the dialog.
TEST(FileDialog, NoCompletionListStaysOpenAfterTheDialog)
{
    QTemporaryDir dir;
    for (int i = 0; i < 20; ++i)
        touch(dir.path() + QStringLiteral("/alpha%1.gly").arg(i));
    QtDialogs dialogs(nullptr);
    for (int attempt = 0; attempt < 3; ++attempt) {
        whenShown<QFileDialog>([](QFileDialog* dialog) {
            QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QTest::keyClicks(name, QStringLiteral("alpha1"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        const DialogResult result = dialogs.chooseFile(FileDialogMode::save, dir.path().toStdString(), fontTypes, "");
        EXPECT_TRUE(result.chosen);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << attempt;
    }
}

// Save As and the exports propose the font's name; choosing another type in the dialog
// gives the name that type's extension, which is why Export proposes the first type's.
TEST(FileDialog, TheProposedNameStandsInTheNameBoxAndTakesTheChosenTypesExtension)
{
    QTemporaryDir dir;
    const FilterTable exportTypes{{"Наборы символов (CH8)", "*.ch8"}, {"Исходный текст на ассемблере (ASM)", "*.asm"}};
    QtDialogs dialogs(nullptr);
    whenShown<QFileDialog>([](QFileDialog* dialog) {
        QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_EQ(name->text(), QStringLiteral("Мой шрифт.ch8"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(1);
        emit types->activated(1);  // as a click in the list does
        EXPECT_EQ(name->text(), QStringLiteral("Мой шрифт.asm"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    DialogResult result =
        dialogs.chooseFile(FileDialogMode::save, dir.path().toStdString(), exportTypes, "", "", "Мой шрифт.ch8");
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.names, (std::vector<std::string>{"Мой шрифт.asm"}));

    // The kept dialog, opened again without a proposal, has an empty name box.
    whenShown<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString());
        dialog->reject();
    });
    dialogs.chooseFile(FileDialogMode::save, dir.path().toStdString(), exportTypes, "");
}
