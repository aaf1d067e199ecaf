/*
 * Checks, against real folders on disk, which folders count as writable and which folder a first
 * dialog starts in: the working one, or home when that is read-only or gone. The tests are built
 * only on Unix, as they rest on permission bits and the effective user. Scope guards change
 * process-wide state and put it back in reverse order of declaration, so the folders are made
 * first and the user is switched last.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef __unix__
#include <unistd.h>
#endif

#include "document/startfolder.h"
#include "files/qtfiles.h"

using namespace rastrel;

#ifdef __unix__

namespace {

// Runs as a user without rights of its own, so permission bits count even for root: the
// effective user is changed for the scope, which the folder check asks about.
class WithoutRootRights {
public:
    WithoutRootRights()
    {
        // Only the effective user changes; the real one stays root, which lets the destructor
        // switch back. An ordinary user skips the switch and is ready at once.
        if (geteuid() == 0 && seteuid(65534) == 0)
            changed = true;
    }
    ~WithoutRootRights()
    {
        if (changed) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    bool ready() const { return geteuid() != 0; }

private:
    bool changed = false;
};

// A folder anyone may enter, with a writable and a read-only folder in it.
struct Folders {
    // Declared first because the paths below are built from it, and so destroyed last.
    QTemporaryDir dir;
    QString writable = dir.path() + "/writable";
    QString readOnly = dir.path() + "/read-only";
    QString file = dir.path() + "/file";
    Folders()
    {
        QDir(dir.path()).mkdir("writable");
        QDir(dir.path()).mkdir("read-only");
        QFile(file).open(QIODevice::WriteOnly);
        // The same rights for the owner, the group and the others: root's groups stay its own.
        const auto enter = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        const auto write = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // A temporary folder starts out open to its owner alone, so without this the switched user
        // could not reach the folders inside.
        QFile::setPermissions(dir.path(), enter | QFileDevice::WriteOwner);
        QFile::setPermissions(writable, enter | write);
        QFile::setPermissions(readOnly, enter);
    }
    ~Folders() { QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }
};

// The working folder for the scope.
class InFolder {
public:
    // The old folder is stored before the body changes it.
    explicit InFolder(const QString& folder) : before(QDir::currentPath()) { EXPECT_TRUE(QDir::setCurrent(folder)); }
    ~InFolder() { QDir::setCurrent(before); }

private:
    QString before;
};

}  // namespace

TEST(FilesOnDisk, KnowsWhichFoldersCanBeWritten)
{
    Folders f;
    WithoutRootRights user;
    if (!user.ready())
        GTEST_SKIP() << "root could not take on another user, and permission bits stop nothing for root";
    QtFiles files;
    EXPECT_TRUE(files.isWritableFolder(f.writable.toStdString()));
    EXPECT_FALSE(files.isWritableFolder(f.readOnly.toStdString()));
    EXPECT_FALSE(files.isWritableFolder(f.file.toStdString()));
    EXPECT_FALSE(files.isWritableFolder((f.dir.path() + "/missing").toStdString()));
    EXPECT_FALSE(files.isWritableFolder(""));
}

TEST(FilesOnDisk, TheFirstDialogStartsInTheWorkingFolderOrHomeWhenItIsReadOnly)
{
    Folders f;
    QtFiles files;
    EXPECT_EQ(files.homeFolder(), QDir::homePath().toStdString());
    {
        // The block puts the old working folder back before the read-only case begins.
        InFolder in(f.writable);
        // Canonical paths on both sides, since the temporary folder may be reached through a link.
        EXPECT_EQ(QDir(QString::fromStdString(files.workingFolder())).canonicalPath(), QDir(f.writable).canonicalPath());
        EXPECT_EQ(QDir(QString::fromStdString(StartFolder(files).folderFor(std::nullopt))).canonicalPath(),
                  QDir(f.writable).canonicalPath());
    }
    InFolder in(f.readOnly);
    WithoutRootRights user;
    if (!user.ready())
        GTEST_SKIP() << "root could not take on another user, and permission bits stop nothing for root";
    EXPECT_EQ(StartFolder(files).folderFor(std::nullopt), QDir::homePath().toStdString());
}

TEST(FilesOnDisk, AWorkingFolderThatIsGoneIsUnknown)
{
    // Held by pointer so that the folder can be deleted while the process is still in it.
    auto dir = std::make_unique<QTemporaryDir>();
    InFolder in(dir->path());
    dir.reset();
    QtFiles files;
    EXPECT_EQ(files.workingFolder(), "");
    EXPECT_EQ(StartFolder(files).folderFor(std::nullopt), QDir::homePath().toStdString());
}

#endif
