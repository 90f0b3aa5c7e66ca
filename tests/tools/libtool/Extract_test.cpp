// A library edited in the program comes back into the repository's manifest: unchanged, nothing is written
// (a generated entry is compared with what its generator makes, it has no file); an edited entry is
// written and leaves the symbol builder's hands; a new entry in a new folder gets its file and line; a
// deleted one loses its line; and the result builds the same library again, as the build makes it.

#include "tests/tools/libtool/LibraryData.h"
#include "tools/libtool/LibraryDatabase.h"
#include "tools/libtool/LibraryExtract.h"
#include "tools/libtool/LibraryTool.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LibraryExtract : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // The repository's library folder: the manifest and the hand-made entries.
        const QString source = QFileInfo(QStringLiteral(ZEL_LIBRARY_SOURCE_MANIFEST)).absolutePath();
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString target = copyRoot() + path.mid(source.size() + 1);
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
        }
        build(TManifest::Read(manifestPath()));
    }

    // Builds the library as the build does: the library folder first, the database from it.
    void build(const TManifest& manifest) {
        const QString folder = m_folder.filePath(QStringLiteral("built"));
        WriteLibraryFolder(manifest, folder);
        WriteLibraryDatabase(TManifest::Read(folder + QStringLiteral("/manifest.tsv")), databasePath());
    }

    QString copyRoot() const { return m_folder.filePath(QStringLiteral("library/")); }
    QString manifestPath() const { return copyRoot() + QStringLiteral("manifest.tsv"); }
    QString databasePath() const { return m_folder.filePath(QStringLiteral("Zel_Parts.ABS")); }

    // Runs statements on the built library as the program's library commands would change it; a
    // statement's "?" takes `value`.
    void edit(const QStringList& statements, const QString& value = QString()) {
        {
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
            database.setDatabaseName(databasePath());
            ASSERT_TRUE(database.open());
            for (const QString& statement : statements) {
                QSqlQuery query(database);
                query.prepare(statement);
                if (statement.contains(QLatin1Char('?')))
                    query.addBindValue(value);
                EXPECT_TRUE(query.exec()) << statement.toStdString();
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    }

    QTemporaryDir m_folder;
};

TEST_F(LibraryExtract, AnUnchangedLibraryWritesNothing) {
    const QByteArray manifest = readAll(manifestPath());
    EXPECT_EQ(ExtractLibraryDatabase(databasePath(), manifestPath()), QStringList());
    EXPECT_EQ(readAll(manifestPath()), manifest);
}

TEST_F(LibraryExtract, BringsEditedNewAndDeletedEntriesBackAndBuildsTheSameLibraryAgain) {
    const QString gauge = QStringLiteral("Manometer");
    const TManifest before = TManifest::Read(manifestPath());
    const TManifestEntry* gaugeEntry = before.FindEntry(gauge);
    ASSERT_NE(gaugeEntry, nullptr);
    ASSERT_TRUE(gaugeEntry->source.startsWith(QStringLiteral("gen:")));
    const QString gaugeFile = gaugeEntry->file;
    QByteArray edited = ShippedEntryBytes(ShippedEntry("Manometer"));
    edited.replace("Visible = True", "Visible = False");
    const QString deletedFile =
        TManifest::Read(manifestPath()).FindEntry(QStringLiteral("Verteiler, 4-fach"))->file;
    edit(
        {QStringLiteral("UPDATE Catalogue SET ContentW = ? WHERE Description = 'Manometer'"),
         QStringLiteral("INSERT INTO Tree (ID, Description, IDParent, SortOrder) VALUES "
                        "(100, 'Eigene Teile', 2, 99)"),
         QStringLiteral("INSERT INTO TreeDisplay VALUES (100, 9, 'Own parts')"),
         QStringLiteral("INSERT INTO Catalogue (ID, IDTRee, Description, SortOrder, ContentW) "
                        "SELECT 1000, 100, 'Druckluftquelle, groß', 1, ContentW FROM Catalogue WHERE ID = 1"),
         QStringLiteral("DELETE FROM Catalogue WHERE Description = 'Verteiler, 4-fach'")},
        QString::fromUtf8(edited));

    const QStringList report = ExtractLibraryDatabase(databasePath(), manifestPath());
    EXPECT_TRUE(report.contains(QStringLiteral("geschrieben: ") + gaugeFile))
        << report.join(' ').toStdString();
    EXPECT_TRUE(
        report.contains(QStringLiteral("geschrieben: pneumatik/eigene-teile/druckluftquelle-gross.txt")))
        << report.join(' ').toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("entfernt: ") + deletedFile));

    const TManifest manifest = TManifest::Read(manifestPath());
    EXPECT_EQ(readAll(copyRoot() + gaugeFile), edited);
    EXPECT_EQ(manifest.FindEntry(gauge)->source, QStringLiteral("text"));
    const TManifestEntry* added = manifest.FindEntry(QStringLiteral("Druckluftquelle, groß"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->folder, QStringLiteral("Pneumatik/Eigene Teile"));
    EXPECT_EQ(added->english, QStringLiteral("Druckluftquelle, groß")); // no English name was given
    EXPECT_EQ(added->firstClass, ShippedManifest().Entries().first().firstClass);
    EXPECT_TRUE(added->simulatable);
    EXPECT_EQ(manifest.FindEntry(QStringLiteral("Verteiler, 4-fach")), nullptr);
    EXPECT_FALSE(QFile::exists(copyRoot() + deletedFile));

    // Built again and extracted again, nothing changes.
    const QByteArray manifestBytes = readAll(manifestPath());
    build(manifest);
    EXPECT_EQ(ExtractLibraryDatabase(databasePath(), manifestPath()), QStringList());
    EXPECT_EQ(readAll(manifestPath()), manifestBytes);
}

TEST_F(LibraryExtract, AMissingOrForeignDatabaseIsRefusedAndTheManifestKept) {
    const QByteArray manifest = readAll(manifestPath());
    const QString foreign = m_folder.filePath(QStringLiteral("foreign.ABS"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no database");
    file.close();
    for (const QString& path : {m_folder.filePath(QStringLiteral("missing.ABS")), foreign}) {
        try {
            ExtractLibraryDatabase(path, manifestPath());
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const ELibToolError& error) {
            EXPECT_TRUE(error.message().startsWith(path + QStringLiteral(" kann nicht gelesen werden")))
                << error.message().toStdString();
        }
    }
    EXPECT_EQ(readAll(manifestPath()), manifest);
}

} // namespace
