/*
 * Runs saves against real files and checks that a target ends up with its old or its new content
 * and that no copy stays beside it. The fixture owns a temporary folder; tests prepare it with
 * write, go through open, write and Commit with save, then judge the outcome by read and by the
 * folder's listing. Besides the finished save, they try one dropped without Commit, one cut short,
 * look-alike file names, a symbolic link and a missing folder.
 */
#include "cad/utils/AtomicFile.h"
#include "tests/support/cad/CutFileOperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AtomicFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // ASSERT_TRUE returns from the function it stands in, hence the void result; a failure here
    // ends this helper, not the calling test.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        // The marker differs from the contents the tests expect, so a lost file cannot pass for an
        // empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList files() const {
        // Hidden files count too, so a stray copy shows up even if its name starts with a dot.
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Writes bytes into name in two pieces; true when the file took its new place.
    bool save(const QString& name, const QByteArray& bytes) const {
        TAtomicFile file(path(name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // "new" is written as "n" and "ew", since 3 / 2 gives 1.
        const qsizetype half = bytes.size() / 2;
        file.write(bytes.left(half));
        file.write(bytes.mid(half));
        return file.Commit();
    }

    QTemporaryDir m_folder;
};

TEST_F(AtomicFile, ACommitReplacesTheFileAndLeavesNoCopy) {
    write(QStringLiteral("d.Zel2"), "old");
    EXPECT_TRUE(save(QStringLiteral("d.Zel2"), "new text"));
    EXPECT_EQ(read(QStringLiteral("d.Zel2")), "new text");
    EXPECT_EQ(files(), QStringList({"d.Zel2"}));
}

TEST_F(AtomicFile, WithoutACommitTheFileStaysAsItWas) {
    write(QStringLiteral("d.Zel2"), "old");
    {
        TAtomicFile file(path(QStringLiteral("d.Zel2")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half");
    }
    EXPECT_EQ(read(QStringLiteral("d.Zel2")), "old");
    EXPECT_EQ(files(), QStringList({"d.Zel2"}));
}

// A save cut after each of its operations leaves the old or the new file, never a mixture; the copy it
// leaves behind is removed by the next save of the same file.
TEST_F(AtomicFile, ASaveCutAtAnyStepLeavesOldOrNewAndTheNextSaveRemovesItsCopy) {
    int cut = 0;
    for (bool wasCut = true; wasCut; ++cut) {
        ASSERT_LT(cut, 20) << "a save that never ends";
        SCOPED_TRACE(cut);
        write(QStringLiteral("d.Zel2"), "old");
        {
            // The cut is confined to this block; the save of "next" below has to run in full.
            TCutFileOperations operations(cut);
            save(QStringLiteral("d.Zel2"), "new text");
            wasCut = operations.WasCut();
        }
        const QByteArray afterCut = read(QStringLiteral("d.Zel2"));
        EXPECT_TRUE(afterCut == "old" || afterCut == "new text") << afterCut.toStdString();
        EXPECT_TRUE(save(QStringLiteral("d.Zel2"), "next"));
        EXPECT_EQ(read(QStringLiteral("d.Zel2")), "next");
        EXPECT_EQ(files(), QStringList({"d.Zel2"}));
    }
    // The counter also rises after the uncut pass: 3 means passes 0 and 1 were cut and pass 2 ran
    // through.
    EXPECT_GE(cut, 3) << "the writes and the rename were each cut";
}

TEST_F(AtomicFile, OnlyCopiesOfItsOwnPatternCountAsLeftOvers) {
    // The first two names are copies: the file's name, ".~new" and six letters or digits. Among
    // the near misses are five or seven characters, a hyphen and a longer name in front.
    for (const char* name : {"d.Zel2.~newAb12Cd", "d.Zel2.~new123456", "d.Zel2.backup", "d.Zel2.AbCdEf",
                             "d.Zel2.~newAb12C", "d.Zel2.~newAb12Cde", "d.Zel2.~new-b12Cd",
                             "xd.Zel2.~newAb12Cd", "d.Zel2.~sav", "d.Zel2.bak1", "d.Zel2"})
        write(QLatin1String(name), "x");
    QStringList found;
    for (const QString& copy : TAtomicFile::LeftOverCopies(path(QStringLiteral("d.Zel2"))))
        found.append(QFileInfo(copy).fileName());
    EXPECT_EQ(found, QStringList({"d.Zel2.~new123456", "d.Zel2.~newAb12Cd"}));
    EXPECT_TRUE(save(QStringLiteral("d.Zel2"), "new"));
    // Eleven files were written and the save removes the two copies, which leaves 9.
    EXPECT_EQ(files().size(), 9);
    EXPECT_FALSE(files().contains(QStringLiteral("d.Zel2.~newAb12Cd")));
}

TEST_F(AtomicFile, ASaveThroughALinkWritesTheFileItPointsTo) {
    write(QStringLiteral("target.Zel2"), "old");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("target.Zel2")), path(QStringLiteral("link.Zel2"))));
    EXPECT_TRUE(save(QStringLiteral("link.Zel2"), "new"));
    // A rename onto the link's own path would have put a plain file in its place.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.Zel2"))).isSymLink());
    EXPECT_EQ(read(QStringLiteral("target.Zel2")), "new");
}

TEST_F(AtomicFile, ANewFileInAMissingFolderIsRefused) {
    EXPECT_FALSE(save(QStringLiteral("no/d.Zel2"), "new"));
}

} // namespace
