#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "modal.h"
#include "dialogs/filedialog.h"
#include "dialogs/qtdialogs.h"
#include "formats/formattable.h"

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

// The two BASIC listings are both .bas: the dialog tells which type was chosen by its
// description, not by the pattern they share.
TEST(FileDialog, TwoTypesOfOnePatternAreToldApartByTheirDescriptions)
{
    FilterTable exportTypes;
    for (const ExportFormat& format : exportFormats())
        if (format.inExportDialog)
            exportTypes.push_back(format.filter);
    const FileFilter spectrum = exportFormatNamed("bas")->filter;
    const FileFilter cpc = exportFormatNamed("cpc-bas")->filter;
    ASSERT_EQ(spectrum.pattern, cpc.pattern);
    const auto indexOf = [&exportTypes](const FileFilter& type) {
        for (std::size_t i = 0; i < exportTypes.size(); ++i)
            if (exportTypes[i].description == type.description)
                return static_cast<int>(i);
        return -1;
    };
    QTemporaryDir dir;
    QtDialogs dialogs(nullptr);
    for (const FileFilter& type : {cpc, spectrum}) {
        SCOPED_TRACE(type.description);
        const int index = indexOf(type);
        ASSERT_GE(index, 0);
        whenShown<QFileDialog>([index](QFileDialog* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setCurrentIndex(index);
            emit types->activated(index);  // as a click in the list does
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("font.bas"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const DialogResult result = dialogs.chooseFile(FileDialogMode::save, dir.path().toStdString(), exportTypes, "");
        EXPECT_TRUE(result.chosen);
        EXPECT_EQ(result.names, (std::vector<std::string>{"font.bas"}));
        EXPECT_EQ(result.pattern, "*.bas");
        EXPECT_EQ(result.description, type.description);
    }
}

namespace {

// Qt's widgets inside the dialog, by the names Qt gives them.
QTreeView* detailList(QFileDialog* dialog) { return dialog->findChild<QTreeView*>(QStringLiteral("treeView")); }
QListView* sidebar(QFileDialog* dialog) { return dialog->findChild<QListView*>(QStringLiteral("sidebar")); }
QSplitter* splitter(QFileDialog* dialog) { return dialog->findChild<QSplitter*>(QStringLiteral("splitter")); }

// Every column as wide as its widest entry and its caption, and the sidebar as its widest place.
bool wholeContents(QFileDialog* dialog)
{
    QAbstractItemView* files = detailList(dialog);
    QHeaderView* header = detailList(dialog)->header();
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionSize(column) < std::max(files->sizeHintForColumn(column), header->sectionSizeHint(column)))
            return false;
    return sidebar(dialog)->viewport()->width() >= sidebar(dialog)->sizeHintForColumn(0);
}

void expectWholeContents(QFileDialog* dialog)
{
    QAbstractItemView* files = detailList(dialog);
    QHeaderView* header = detailList(dialog)->header();
    for (int column = 0; column < header->count(); ++column) {
        EXPECT_GE(header->sectionSize(column), files->sizeHintForColumn(column)) << column;
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
    }
    EXPECT_GE(sidebar(dialog)->viewport()->width(), sidebar(dialog)->sizeHintForColumn(0));
}

// Waits until the dialog lists `rows` entries of its folder, which it reads in a thread of
// its own, and has had the time to fit itself to them (a while, where it never does).
void waitForRows(QFileDialog* dialog, int rows)
{
    QTreeView* files = detailList(dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) == rows; }));
    // The checks that follow tell what is missing.
    static_cast<void>(QTest::qWaitFor([&] { return wholeContents(dialog); }, 1000));
}

// The program's settings of the dialogs and those Qt's dialog keeps itself (the sidebar's
// places, the columns), as on a first run.
void forgetDialogSettings()
{
    QSettings().remove(QStringLiteral("fileDialog"));
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
}

// A folder of long names, a large file and a subfolder, read as a new folder.
struct LongNames {
    QTemporaryDir dir;
    LongNames()
    {
        touch(dir.path() + QStringLiteral("/Компьютерный шрифт Спектрума номер один.gly"));
        touch(dir.path() + QStringLiteral("/Очень длинное имя шрифта для проверки.gly"));
        touch(dir.path() + QStringLiteral("/b.gly"));
        QFile large(dir.path() + QStringLiteral("/большой.gly"));
        EXPECT_TRUE(large.open(QIODevice::WriteOnly));
        large.resize(1234567);
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Папка с длинным названием")));
    }
    static constexpr int rows = 5;
    std::string path() const { return dir.path().toStdString(); }
};

}  // namespace

// Qt sizes the columns for English texts ("10/29/81 02:02PM") and elides the rest; here each
// column is as wide as what it shows, in a new folder, the same one again and another one,
// and the name column takes the room left beside the others. On a screen with room for the
// first size (the suite runs these on a 1024 x 600 screen too), the columns fit without
// scrolling at the first opening. The sidebar is as wide as its places, one added while the dialog is open
// and those the other dialog takes over.
TEST(FileDialog, TheColumnsAndTheSidebarShowTheirWholeContents)
{
    forgetDialogSettings();
    LongNames folder;
    const QString inner = folder.dir.path() + QStringLiteral("/Папка с длинным названием");
    touch(inner + QStringLiteral("/Ещё одно длинное имя шрифта в папке.gly"));
    QtDialogs dialogs(nullptr);
    bool first = true;
    for (FileDialogMode mode : {FileDialogMode::open, FileDialogMode::open, FileDialogMode::save}) {
        SCOPED_TRACE(mode == FileDialogMode::open ? "open" : "save");
        whenShown<QFileDialog>([&inner, &first](QFileDialog* dialog) {
            waitForRows(dialog, LongNames::rows);
            expectWholeContents(dialog);
            QTreeView* files = detailList(dialog);
            const QSize screen = dialog->screen()->availableGeometry().size();
            if (std::exchange(first, false) && screen.expandedTo(defaultFileDialogSize) == screen) {
                EXPECT_FALSE(files->horizontalScrollBar()->isVisible());
                EXPECT_EQ(files->header()->length(), files->viewport()->width());
            }
            dialog->setDirectory(inner);
            waitForRows(dialog, 1);
            expectWholeContents(dialog);
            const QUrl place = QUrl::fromLocalFile(inner);
            if (!dialog->sidebarUrls().contains(place)) {
                dialog->setSidebarUrls(dialog->sidebarUrls() << place);
                QApplication::processEvents();
                expectWholeContents(dialog);
            }
            dialog->reject();
        });
        dialogs.chooseFile(mode, folder.path(), fontTypes, "");
    }
}

// The dialogs open at the size either was left at, in this run and the next; the first
// time, and with a broken setting, at the first size within the screen.
TEST(FileDialog, KeepsItsSizeAndSplitterForTheNextRun)
{
    forgetDialogSettings();
    QTemporaryDir dir;
    const QSize left(700, 450);
    int sidebarWidth = 0;
    {
        QtDialogs dialogs(nullptr);
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->size(), defaultFileDialogSize.boundedTo(dialog->screen()->availableGeometry().size()));
            dialog->resize(left);
            QApplication::processEvents();
            QSplitter* places = splitter(dialog);
            places->setSizes({places->sizes()[0] + 40, places->sizes()[1] - 40});
            sidebarWidth = places->sizes()[0];
            dialog->reject();
        });
        dialogs.chooseFile(FileDialogMode::open, dir.path().toStdString(), fontTypes, "");
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->size(), left);
            EXPECT_EQ(splitter(dialog)->sizes()[0], sidebarWidth);
            dialog->reject();
        });
        dialogs.chooseFile(FileDialogMode::save, dir.path().toStdString(), fontTypes, "");
    }
    QtDialogs nextRun(nullptr);
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->size(), left);
        EXPECT_EQ(splitter(dialog)->sizes()[0], sidebarWidth);
        dialog->reject();
    });
    nextRun.chooseFile(FileDialogMode::open, dir.path().toStdString(), fontTypes, "");
}

TEST(FileDialog, ABrokenSettingGivesTheFirstSizeWithinTheScreen)
{
    const struct {
        const char* what;
        QVariant size;
        QVariant splitter;
    } cases[] = {
        {"words", QStringLiteral("широкий"), QStringLiteral("узкий")},
        {"a negative size and a cut state", QSize(-5, 300), QByteArray("\0\0\0\xff\0", 5)},
        {"a number and garbage bytes", 12, QByteArray("\x01\x02\x03")},
        {"larger than the screen", QSize(100000, 100000), QVariant()},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QSettings settings;
            settings.setValue(QStringLiteral("fileDialog/size"), c.size);
            settings.setValue(QStringLiteral("fileDialog/splitter"), c.splitter);
        }
        QtDialogs dialogs(nullptr);
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            const QSize screen = dialog->screen()->availableGeometry().size();
            const bool aSize = c.size.typeId() == QMetaType::QSize && c.size.toSize().isValid();
            const QSize wanted = aSize ? c.size.toSize() : defaultFileDialogSize;
            EXPECT_EQ(dialog->size(), wanted.boundedTo(screen));
            EXPECT_GT(splitter(dialog)->sizes()[0], 0);
            EXPECT_GT(splitter(dialog)->sizes()[1], 0);
            dialog->reject();
        });
        dialogs.chooseFile(FileDialogMode::open, dir.path().toStdString(), fontTypes, "");
    }
}

// The settings file itself unreadable as settings: the dialog opens at the first size.
TEST(FileDialog, ABrokenSettingsFileGivesTheFirstSize)
{
    const QString file = QSettings().fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("[fileDialog\nsize=@Size(\xff\xfe\n\0\0splitter=@ByteArray(\n[[[\x01", 40);
    }
    QTemporaryDir dir;
    QtDialogs dialogs(nullptr);
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->size(), defaultFileDialogSize.boundedTo(dialog->screen()->availableGeometry().size()));
        dialog->reject();
    });
    dialogs.chooseFile(FileDialogMode::open, dir.path().toStdString(), fontTypes, "");
}

// Each kept dialog writes Qt's state of the file dialogs as it goes (the view, the places, the
// folders of "Перейти к:"), so the one shown last goes last: the view chosen there is the one
// the next run starts with, whether the window is torn down or the program ends at once
// after keepFileDialogState. Both dialogs are built, as they are once the user has used both.
TEST(FileDialog, TheStateOfTheDialogShownLastIsKeptForTheNextRun)
{
    QTemporaryDir dir;
    const auto keptView = [] {
        return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).value(QStringLiteral("FileDialog/viewMode"));
    };
    for (const bool tornDown : {true, false})
        for (const FileDialogMode last : {FileDialogMode::open, FileDialogMode::save}) {
            SCOPED_TRACE(std::string(tornDown ? "torn down" : "ended at once") +
                         (last == FileDialogMode::open ? ", open dialog last" : ", save dialog last"));
            QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
                .setValue(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail"));
            auto dialogs = std::make_unique<QtDialogs>(nullptr);
            dialogs->buildFileDialog(FileDialogMode::open);
            dialogs->buildFileDialog(FileDialogMode::save);
            whenShown<QFileDialog>([](QFileDialog* dialog) {
                dialog->setViewMode(QFileDialog::List);
                dialog->reject();
            });
            dialogs->chooseFile(last, dir.path().toStdString(), fontTypes, "");
            if (tornDown)
                dialogs.reset();
            else
                dialogs->keepFileDialogState();
            EXPECT_EQ(keptView(), QStringLiteral("List"));
        }
}
