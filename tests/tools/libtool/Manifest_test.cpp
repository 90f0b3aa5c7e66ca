// The manifest of the shipped library lists every data file once and names every folder and entry in
// both languages; generated entries are as their generator makes them now.

#include "tests/tools/libtool/LibraryData.h"
#include "tools/libtool/LibraryTool.h"

#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QSet<QString> partTypes{QString(), "J", "CC", "CP", "CS", "CW", "VC", "VP", "VO"};

TEST(ShippedManifest, ListsEveryFileOnceAndEveryListedFileExists) {
    const TManifest& manifest = ShippedManifest();
    QSet<QString> listed;
    for (const TManifestEntry& entry : manifest.Entries()) {
        EXPECT_FALSE(listed.contains(entry.file)) << entry.file.toStdString();
        listed.insert(entry.file);
        EXPECT_TRUE(QFile::exists(manifest.FilePath(entry))) << entry.file.toStdString();
    }
    QDirIterator files(manifest.Root(), {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next().mid(manifest.Root().size());
        EXPECT_TRUE(listed.contains(file)) << "not listed: " << file.toStdString();
    }
}

TEST(ShippedManifest, NamesAreUniqueAndEnglishNamesPresent) {
    QSet<QString> names;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        EXPECT_FALSE(names.contains(entry.german)) << entry.german.toStdString();
        names.insert(entry.german);
        EXPECT_FALSE(entry.english.isEmpty()) << entry.german.toStdString();
        EXPECT_TRUE(partTypes.contains(entry.partType)) << entry.partType.toStdString();
    }
    for (const TManifestFolder& folder : ShippedManifest().Folders())
        EXPECT_FALSE(folder.english.isEmpty()) << folder.path.toStdString();
}

TEST(ShippedManifest, FoldersAreNumberedInManifestOrderBelowTheRoot) {
    const QList<TManifestFolder>& folders = ShippedManifest().Folders();
    ASSERT_EQ(folders.size(), 36);
    EXPECT_EQ(folders[0].Name(), QStringLiteral("Systembibliothek"));
    EXPECT_EQ(folders[0].parentId, 0);
    for (int i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(folders[i].id, i + 1);
        if (i > 0) {
            EXPECT_LT(folders[i].parentId, folders[i].id) << folders[i].path.toStdString();
        }
    }
}

TEST(ShippedManifest, GeneratedFilesAreUpToDate) {
    EXPECT_EQ(StaleGeneratedEntries(ShippedManifest(), false), QStringList())
        << "run: zel-libtool gen --manifest data/library/manifest.tsv";
}

TEST(ManifestReading, ABadLineIsReportedWithItsLineInGerman) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("manifest.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("folder\tWurzel\tRoot\nentry\tNirgends\tA\tB\t-\ta.txt\tTLSource\tsim\ttext\n");
    file.close();
    try {
        TManifest::Read(path);
        FAIL() << "read a manifest with an unknown folder";
    } catch (const ELibToolError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Zeile 2: unbekannter Ordner \"Nirgends\"")))
            << error.message().toStdString();
    }
}

} // namespace
