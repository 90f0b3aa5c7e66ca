/*
 * Checks how backups of a drawing are recognised, listed and rotated when the drawing is saved.
 * The name tests use made-up paths, while the BackupFolder fixture works with real files in a
 * temporary folder. A rotation encloses a save in a fixed order: CopyAside while the old drawing
 * still exists, then the new file, then Commit. Without Commit the earlier backups keep their
 * numbers. Number 1 is the newest backup, and five are kept.
 */
#include "tests/model/settings/SettingsTestEnvironment.h"
#include "ui/BackupFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct NameCase {
    std::string name;
    QString fileName;
    bool isBackup;
};

class BackupName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BackupName, IsJudgedByTheFileNameOnly) {
    EXPECT_EQ(IsBackupFileName(GetParam().fileName), GetParam().isBackup);
}

// A backup name ends in ".bak", in either case, followed by at most two characters: "bak", "BAK1"
// and "bak12" pass, "bak123" does not. The folder cases make sure that a ".bak" in the path
// neither makes a backup of a plain file nor hides a real one.
INSTANTIATE_TEST_SUITE_P(
    BackupFiles, BackupName,
    ::testing::Values(NameCase{"NumberedBackup", "/d/a.Zel2.bak12", true},
                      NameCase{"UpperCase", "/d/a.Zel2.BAK1", true},
                      NameCase{"BakAtTheEnd", "/d/a.Zel2.bak", true},
                      NameCase{"ThreeCharactersAfterBak", "/d/a.Zel2.bak123", false},
                      NameCase{"Drawing", "/d/a.Zel2", false},
                      NameCase{"FolderNamedBakHidesNoBackup", "/d/x.bak/a.Zel2.bak1", true},
                      NameCase{"FolderNamedBakMakesNoShortNameABackup", "/d/x.bak/a", false},
                      NameCase{"ShortNameInBakFolder", "/d/old.bak1/ab.Zel2", false}),
    CaseName());

// A drawing and one of its backups lead to the same mask, so either name can be used to find the
// whole set.
TEST(BackupFiles, TheMaskCutsABackupNameBeforeItsFirstBak) {
    EXPECT_EQ(BackupFileMask(QStringLiteral("/d/a.Zel2.bak12")), QStringLiteral("a.Zel2.bak*"));
    EXPECT_EQ(BackupFileMask(QStringLiteral("/d/a.Zel2")), QStringLiteral("a.Zel2.bak*"));
}

// Without digits the result is -1, which keeps "bak" apart from a real number 0.
TEST(BackupFiles, TheNumberIsTheDigitsAtTheEnd) {
    EXPECT_EQ(BackupNumber(QStringLiteral("a.Zel2.bak12")), 12);
    EXPECT_EQ(BackupNumber(QStringLiteral("a.Zel2.bak")), -1);
    EXPECT_EQ(BackupNumber(QStringLiteral("a.Zel2.bak0")), 0);
}

class BackupFolder : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // As a save does, a new file takes the name; the old file is never written into (its copy is a
    // second name of it).
    void write(const QString& name, const QByteArray& bytes) const {
        QFile::remove(path(name));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        // The marker keeps a missing file apart from an empty one in the comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Reduces the paths to file names, since the temporary folder differs in each run, and keeps
    // the order of ListBackupFiles.
    QStringList listed(const QString& drawing) const {
        QStringList names;
        for (const QString& file : ListBackupFiles(m_folder.path(), drawing))
            names.append(QFileInfo(file).fileName());
        return names;
    }

    QTemporaryDir m_folder;
};

// The asterisk belongs to the name; taken as a wildcard, it would also bring in ab.Zel2.bak1. The
// empty bak3 is left out, and 2 comes before 10 although "10" sorts first as text. Asking with a
// backup's name lists the same set.
TEST_F(BackupFolder, ListsNonEmptyBackupsOfTheLiteralNameInNumericOrder) {
    write(QStringLiteral("a*.Zel2.bak10"), "x");
    write(QStringLiteral("a*.Zel2.BAK2"), "x");
    write(QStringLiteral("a*.Zel2.bak3"), "");
    write(QStringLiteral("ab.Zel2.bak1"), "x");
    write(QStringLiteral("a*.Zel2"), "x");
    EXPECT_EQ(listed(QStringLiteral("a*.Zel2")), QStringList({"a*.Zel2.BAK2", "a*.Zel2.bak10"}));
    EXPECT_EQ(listed(QStringLiteral("a*.Zel2.bak10")), QStringList({"a*.Zel2.BAK2", "a*.Zel2.bak10"}));
}

TEST_F(BackupFolder, ASaveMovesTheBackupsUpToFive) {
    write(QStringLiteral("d.Zel2"), "v0");
    // After seven saves the drawing holds v7, bak1 holds v6 and so on down to bak5 with v2; v0 and
    // v1 have dropped out.
    for (int version = 1; version <= 7; ++version) {
        TBackupRotation rotation(path(QStringLiteral("d.Zel2")));
        rotation.CopyAside();
        write(QStringLiteral("d.Zel2"), "v" + QByteArray::number(version));
        rotation.Commit();
    }
    EXPECT_EQ(read(QStringLiteral("d.Zel2")), "v7");
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(read(QStringLiteral("d.Zel2.bak") + QString::number(number)),
                  "v" + QByteArray::number(7 - number));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("d.Zel2.bak6"))));
    // The drawing and five backups make six, so no working copy of the rotation may remain.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 6);
}

TEST_F(BackupFolder, WithoutACommitNeitherFileNorBackupsChange) {
    write(QStringLiteral("d.Zel2"), "v1");
    write(QStringLiteral("d.Zel2.bak1"), "v0");
    {
        // The inner block destroys the rotation before the checks, so they also see what its
        // destructor leaves: two files and no copy.
        TBackupRotation rotation(path(QStringLiteral("d.Zel2")));
        rotation.CopyAside();
    }
    EXPECT_EQ(read(QStringLiteral("d.Zel2")), "v1");
    EXPECT_EQ(read(QStringLiteral("d.Zel2.bak1")), "v0");
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 2);
}

// CopyAside finds no file under this name yet, so Commit must not create a backup, not even an
// empty one.
TEST_F(BackupFolder, ANewFileGetsNoBackup) {
    TBackupRotation rotation(path(QStringLiteral("new.Zel2")));
    rotation.CopyAside();
    write(QStringLiteral("new.Zel2"), "v1");
    rotation.Commit();
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList({"new.Zel2"}));
}

} // namespace
