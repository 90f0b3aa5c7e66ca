// The manifest of the shipped library lists every data file once and names every folder and entry in
// both languages; the library folder the build made is what the generators make again, byte for byte.

#include "tests/tools/libtool/LibraryData.h"
#include "tools/libtool/LibraryTool.h"
#include "tools/libtool/symbols/EntryGenerators.h"

#include <QDirIterator>
#include <QHash>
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

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Made twice from the repository's manifest, the library folder is the same both times and the same as
// the build's; a second run writes nothing, so what is made from the folder is not made again.
TEST(LibraryFolder, IsTheSameWhenMadeAgainAndWrittenOnlyWhenItChanges) {
    const TManifest source = TManifest::Read(QStringLiteral(ZEL_LIBRARY_SOURCE_MANIFEST));
    QTemporaryDir first;
    QTemporaryDir second;
    const QStringList written = WriteLibraryFolder(source, first.path());
    ASSERT_EQ(written.size(), source.Entries().size() + 1);
    EXPECT_EQ(written.last(), QStringLiteral("manifest.tsv"));
    EXPECT_EQ(WriteLibraryFolder(source, second.path()), written);
    EXPECT_EQ(WriteLibraryFolder(source, first.path()), QStringList());
    // The file of an entry that has left the manifest goes, and the manifest is written again.
    QFile left(first.filePath(QStringLiteral("pneumatik/alt.txt")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    EXPECT_EQ(WriteLibraryFolder(source, first.path()), QStringList({"pneumatik/alt.txt", "manifest.tsv"}));
    EXPECT_FALSE(left.exists());
    for (const QString& file : written) {
        const QByteArray bytes = fileBytes(first.filePath(file));
        EXPECT_FALSE(bytes.isEmpty()) << file.toStdString();
        EXPECT_TRUE(fileBytes(second.filePath(file)) == bytes) << file.toStdString();
        EXPECT_TRUE(fileBytes(ShippedManifest().Root() + file) == bytes)
            << file.toStdString() << " differs from the build's";
    }
}

// Only the manifest and hand-made text entries are sources: no generated entry's file is kept beside the
// repository's manifest.
TEST(LibraryFolder, TheRepositoryHoldsNoGeneratedEntry) {
    const TManifest source = TManifest::Read(QStringLiteral(ZEL_LIBRARY_SOURCE_MANIFEST));
    for (const TManifestEntry& entry : source.Entries()) {
        EXPECT_EQ(QFile::exists(source.FilePath(entry)), entry.Generator().isEmpty())
            << entry.file.toStdString() << " (" << entry.source.toStdString() << ")";
    }
}

// Generator and manifest row name each other: every generator draws exactly one entry, so a generator
// added without its row, or a row copied with the neighbour's generator, is found here.
TEST(ShippedManifest, EveryGeneratorDrawsExactlyOneEntry) {
    QHash<QString, int> rows;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        if (!entry.Generator().isEmpty())
            ++rows[entry.Generator()];
    }
    for (const QString& generator : Symbols::GeneratorNames())
        EXPECT_EQ(rows.value(generator), 1) << generator.toStdString();
    EXPECT_EQ(rows.size(), Symbols::GeneratorNames().size());
}

// An entry whose generator is unknown stops the folder with the manifest line named.
TEST(LibraryFolder, AnUnknownGeneratorIsReportedWithItsLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("manifest.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("folder\tWurzel\tRoot\nentry\tWurzel\tA\tB\t-\ta.txt\tTLSource\tsim\tgen:ZZ9\n");
    file.close();
    try {
        WriteLibraryFolder(TManifest::Read(path), dir.filePath(QStringLiteral("out")));
        FAIL() << "made an entry of an unknown generator";
    } catch (const ELibToolError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Zeile 2: unbekannter Erzeuger \"ZZ9\"")))
            << error.message().toStdString();
    }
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
