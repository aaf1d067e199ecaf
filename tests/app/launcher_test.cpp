// The system's launcher on the real system: what it finds depends on the PATH.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include "document/emulatorrun.h"
#include "fakes.h"
#include "launcher/qtlauncher.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The PATH set to value while it lives, restored after.
struct PathSetTo {
    // This initialiser runs before the constructor's body, so the old PATH is read before qputenv
    // overwrites it.
    QByteArray saved = qgetenv("PATH");
    explicit PathSetTo(const QByteArray& value) { qputenv("PATH", value); }
    ~PathSetTo() { qputenv("PATH", saved); }
};

}  // namespace

TEST(QtLauncher, APathWithoutAnEmulatorFindsNoneAndTheCommandNamesThePackage)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The one folder on the PATH is empty, so the result does not depend on what the machine has
    // installed. Declared after the folder, the PATH is restored before the folder is deleted.
    const PathSetTo path(QFile::encodeName(empty.path()));
    QtLauncher launcher;
    EXPECT_EQ(launcher.findProgram(emulatorNames), std::nullopt);

    Fixture f;
    EmulatorRun command(f.e.document, f.e.session, f.e.commands, f.dialogs, f.files, f.settings, launcher);
    EXPECT_FALSE(command.run());
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, noEmulatorMessage);
}

TEST(QtLauncher, FindsAProgramOnThePathAndByItsFullPath)
{
    const PathSetTo path("/usr/bin:/bin");
    QtLauncher launcher;
    // The first name is missing on purpose: the search has to go on past it to "sh".
    const auto found = launcher.findProgram({"no-such-program-here", "sh"});
    ASSERT_TRUE(found);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(*found)).isExecutable());
    // The path just found, given back as a name, must come out unchanged.
    EXPECT_EQ(launcher.findProgram({*found}), found);
}

TEST(QtLauncher, TheTemporaryFolderIsRemovedWithTheLauncher)
{
    // Declared outside the block, so the path is still known once the launcher is destroyed.
    std::string folder;
    {
        QtLauncher launcher;
        const auto made = launcher.temporaryFolder();
        ASSERT_TRUE(made);
        folder = *made;
        // A second call gives the same folder, not a new one.
        EXPECT_EQ(launcher.temporaryFolder(), made);
        // A file is left inside, so the removal has to cope with a folder that is not empty.
        QFile file(QString::fromStdString(folder + "/font.tap"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    EXPECT_FALSE(QDir(QString::fromStdString(folder)).exists());
}
