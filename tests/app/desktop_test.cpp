/*
 * Drives a whole window and checks its title, the file named at start, files dropped onto it and
 * the buttons that add and delete sets. Tests put font bytes into t.files and queue answers or
 * chosen names in t.dialogs before the step that asks for them. They then look at the document,
 * the shown title and the message boxes recorded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A one-set font file with a mark in character 33.
std::vector<std::uint8_t> fontWithMark()
{
    std::vector<std::uint8_t> bytes(6145, 0);
    // Index 92: the leading byte, one glyph of 64 bytes, three rows of 8 and three columns. The
    // tests find the mark again as glyph(0, 1)[3][3]; glyph 1 is character 33 because a set begins
    // at 32.
    bytes[1 + 64 * 1 + 8 * 3 + 3] = 1;
    return bytes;
}

// A modified document of two sets, to tell whether an open replaced it.
void dirty(Window& t)
{
    t.e.document.font.resize(2);
    t.e.session.redrawAll();
}

// Drags the items onto the window and drops them; true when the window took the drag.
bool drop(Window& t, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = t.grid()->geometry().center();
    // Qt sends a drop only after the enter event was accepted, so the helper keeps that order and
    // stops at a refusal.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t.w, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t.w, &dropped);
    // Runs what is still queued, so that work put off until after the drop is done before the test
    // looks at the document.
    QApplication::processEvents();
    return dropped.isAccepted();
}

}  // namespace

TEST(WindowTitle, NamesTheFileAndMarksUnsavedWork)
{
    Window t;
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Без имени — Rastrel"));
    EXPECT_FALSE(t.w.isWindowModified());

    t.e.session.invert();  // unsaved work on the grid, in a font without a file
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Без имени* — Rastrel"));
    t.e.session.invert();  // the glyph as it was: nothing unsaved
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Без имени — Rastrel"));
    t.e.session.invert();

    t.files.files["/fonts/Мой шрифт.gly"] = fontWithMark();
    // The inverted glyph is unsaved work, so opening a font asks first; "no" lets it go on without
    // saving.
    t.dialogs.answers = {Answer::no};
    t.dialogs.choices = {chosen("/fonts", {"Мой шрифт.gly"})};
    t.e.commands.openFont();
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Мой шрифт.gly — Rastrel"));
    EXPECT_EQ(t.w.windowFilePath(), QStringLiteral("/fonts/Мой шрифт.gly"));

    t.e.session.invert();
    t.e.session.nextCharacter();  // moving on stores the glyph
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Мой шрифт.gly* — Rastrel"));
    EXPECT_TRUE(t.w.isWindowModified());

    // The document already has a path, so no file choice is queued for this save.
    EXPECT_TRUE(t.e.commands.save());
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Мой шрифт.gly — Rastrel"));

    t.e.session.invert();
    // The name is chosen without an extension, and the title below shows that the save added
    // ".gly".
    t.dialogs.choices = {chosen("/other", {"copy"})};
    EXPECT_TRUE(t.e.commands.saveAs());
    EXPECT_EQ(t.shownTitle(), QStringLiteral("copy.gly — Rastrel"));

    t.e.session.invert();
    t.dialogs.answers = {Answer::no};
    t.e.commands.newFont();
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Без имени — Rastrel"));
    EXPECT_TRUE(t.w.windowFilePath().isEmpty());
}

// The title once named the file a failed Save As could not write.
TEST(WindowTitle, AFailedSaveAsKeepsTheOldNameStillModified)
{
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "titled" : "untitled");
        Window t;
        if (titled) {
            t.files.files["/fonts/old.gly"] = fontWithMark();
            t.dialogs.choices = {chosen("/fonts", {"old.gly"})};
            t.e.commands.openFont();
        }
        t.e.session.invert();
        // Makes the write to this path fail. The star must stay in the title, and the name must
        // still be the old one, or none.
        t.files.failing.insert("/fonts/new.gly");
        t.dialogs.choices = {chosen("/fonts", {"new.gly"})};
        EXPECT_FALSE(t.e.commands.saveAs());
        EXPECT_EQ(t.shownTitle(), titled ? QStringLiteral("old.gly* — Rastrel") : QStringLiteral("Без имени* — Rastrel"));
    }
}

TEST(CommandLine, AFontFileNamedAtStartIsOpened)
{
    const QString path = QStringLiteral("/fonts/demo.gly");
    // The same file is named once as a plain path and once as a file URL; both must end in the
    // same stored path.
    for (const QString& argument : {path, QUrl::fromLocalFile(path).toString()}) {
        SCOPED_TRACE(argument.toStdString());
        Window t;
        t.files.files[path.toStdString()] = fontWithMark();
        t.w.openAtStart(argument);
        EXPECT_EQ(t.e.document.filePath, path.toStdString());
        EXPECT_FALSE(t.e.document.modified);
        EXPECT_EQ(t.e.document.font.glyph(0, 1)[3][3], 1);
        EXPECT_TRUE(t.dialogs.boxes.empty());
        EXPECT_EQ(t.shownTitle(), QStringLiteral("demo.gly — Rastrel"));
    }
}

// A relative name is taken from the working folder, where the program was started.
TEST(CommandLine, ARelativeNameIsFoundInTheWorkingFolder)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Window t;
    // The font is stored under its absolute path, so the relative name finds it only after it has
    // been joined to the working folder.
    const std::string absolute = QDir(dir.path()).absoluteFilePath("fonts/demo.gly").toStdString();
    t.files.files[absolute] = fontWithMark();
    t.w.openAtStart(QStringLiteral("fonts/demo.gly"));
    // The working folder belongs to the whole process, so it is set back before the check and
    // before the temporary folder is removed.
    QDir::setCurrent(before);
    EXPECT_EQ(t.e.document.filePath, absolute);
}

TEST(CommandLine, AFileThatCannotBeOpenedShowsTheMessageOverAnEmptyDocument)
{
    // An empty byte list stands for a file that is not there: the loop then stores nothing under
    // the name.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"Не удалось прочитать файл «bad.gly». Шрифт не открыт.", {}},                      // missing
        {"Файл «bad.gly» не является файлом шрифта Rastrel. Шрифт не открыт.", {70, 1, 2}},  // not a font
    };
    for (const auto& [message, bytes] : cases) {
        SCOPED_TRACE(message);
        Window t;
        if (!bytes.empty())
            t.files.files["/fonts/bad.gly"] = bytes;
        t.w.openAtStart(QStringLiteral("/fonts/bad.gly"));
        // Fatal, since the checks after it read the first box.
        ASSERT_EQ(t.dialogs.boxes.size(), 1u);
        EXPECT_EQ(t.dialogs.boxes[0].text, message);
        EXPECT_EQ(t.dialogs.boxes[0].title, "Ошибка");
        EXPECT_EQ(t.dialogs.boxes[0].icon, Icon::error);
        EXPECT_FALSE(t.e.document.filePath);
        EXPECT_FALSE(t.e.document.modified);
        EXPECT_EQ(t.e.document.font.lastSet(), 0);
        EXPECT_EQ(t.e.document.font.glyph(0, 1), Glyph{});
        EXPECT_EQ(t.shownTitle(), QStringLiteral("Без имени — Rastrel"));
    }
}

TEST(DroppedFile, OpensAfterTheSaveQuestionOfOpen)
{
    Window t;
    dirty(t);
    t.files.files["/fonts/a.gly"] = fontWithMark();
    t.dialogs.answers = {Answer::no};
    EXPECT_TRUE(drop(t, {QUrl::fromLocalFile("/fonts/a.gly")}));
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(t.dialogs.boxes[0].text, "Сохранить изменения?");
    EXPECT_EQ(t.dialogs.boxes[0].title, "Открытие нового файла");
    EXPECT_EQ(t.e.document.filePath, "/fonts/a.gly");
    EXPECT_EQ(t.e.document.font.lastSet(), 0);
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[3][3], 1);
    // The drop already gives the name, so no file dialog may appear.
    EXPECT_TRUE(t.dialogs.fileDialogCalls.empty());
}

TEST(DroppedFile, CancelAtTheQuestionKeepsTheDocument)
{
    Window t;
    dirty(t);
    t.files.files["/fonts/a.gly"] = fontWithMark();
    t.dialogs.answers = {Answer::cancel};
    // The window accepts the drop even though the answer then keeps the old document: acceptance
    // says that a file was taken, not that it was opened.
    EXPECT_TRUE(drop(t, {QUrl::fromLocalFile("/fonts/a.gly")}));
    EXPECT_FALSE(t.e.document.filePath);
    EXPECT_TRUE(t.e.document.modified);
    EXPECT_EQ(t.e.document.font.lastSet(), 1);
}

TEST(DroppedFile, OnlyTheFirstLocalFileOpens)
{
    QTemporaryDir dir;
    Window t;
    t.files.files["/fonts/a.gly"] = fontWithMark();
    t.files.files["/fonts/b.gly"] = fontWithMark();
    // The web address and the folder are passed over, and the first local file after them is
    // opened. The folder has to exist on the disk to be recognised as one.
    EXPECT_TRUE(drop(t, {QUrl("https://example.org/c.gly"), QUrl::fromLocalFile(dir.path()),
                         QUrl::fromLocalFile("/fonts/a.gly"), QUrl::fromLocalFile("/fonts/b.gly")}));
    EXPECT_EQ(t.e.document.filePath, "/fonts/a.gly");

    // With nothing but a web address and a folder, or with an empty list, the drop is refused
    // without a message.
    Window other;
    EXPECT_FALSE(drop(other, {QUrl("https://example.org/c.gly"), QUrl::fromLocalFile(dir.path())}));
    EXPECT_FALSE(drop(other, {}));
    EXPECT_FALSE(other.e.document.filePath);
    EXPECT_TRUE(other.dialogs.boxes.empty());
}

TEST(SetButtons, DoWhatTheFontMenuItemsDo)
{
    Window t;
    QTest::mouseClick(t.button("addSetButton"), Qt::LeftButton);
    EXPECT_EQ(t.e.document.font.lastSet(), 1);
    // The added set becomes the current one, so the delete button below removes set 1 and leaves
    // set 0.
    EXPECT_EQ(t.e.session.currentSet(), 1);
    EXPECT_EQ(t.label("setNumberLabel")->text(), QStringLiteral("1"));

    t.dialogs.answers = {Answer::yes};
    QTest::mouseClick(t.button("deleteSetButton"), Qt::LeftButton);
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(t.dialogs.boxes[0].text, "Удалить выбранный набор шрифта?");
    EXPECT_EQ(t.e.document.font.lastSet(), 0);
    EXPECT_EQ(t.label("setNumberLabel")->text(), QStringLiteral("0"));

    // One set is left, so this click must end in a message instead of the question, and the count
    // must stay at 1.
    QTest::mouseClick(t.button("deleteSetButton"), Qt::LeftButton);  // the last set stays
    ASSERT_EQ(t.dialogs.boxes.size(), 2u);
    EXPECT_EQ(t.dialogs.boxes[1].text, "В шрифте должен быть хотя бы один набор. Удалить его нельзя");
    EXPECT_EQ(t.e.document.font.setCount(), 1);
}
