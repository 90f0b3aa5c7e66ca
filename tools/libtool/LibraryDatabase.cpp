/*
 * Builds a new SQLite file in a fixed order: schema, folders, entries, version number, commit.
 * TLibraryWriter runs the statements and turns a failed one into an ELibToolError, which
 * WriteLibraryDatabase holds back until the connection is closed and removed. Only then is the
 * temporary file deleted and the error passed on, or the finished file put in the target's place.
 * Entry texts come from the files the manifest names.
 */
#include "tools/libtool/LibraryDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <exception>

namespace {

const char* const schema[] = {
    "CREATE TABLE Tree (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT, IDParent INTEGER, "
    "SortOrder INTEGER)",
    "CREATE INDEX Tree_idx02 ON Tree (Description)",
    "CREATE INDEX Tree_idx03 ON Tree (SortOrder)",
    "CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDTRee INTEGER NOT NULL, "
    "Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER, ContentW TEXT, parttype TEXT)",
    "CREATE INDEX Catalogue_idx02 ON Catalogue (IDTRee)",
    "CREATE INDEX Catalogue_Idx03 ON Catalogue (SortOrder)",
    "CREATE TABLE TreeDisplay (idTree INTEGER, idlang INTEGER, stringcontent TEXT)",
    "CREATE INDEX TreeDisplay_idx01 ON TreeDisplay (idTree, idlang)",
    "CREATE TABLE CatalogueDisplay (idcatalogue INTEGER, idlang INTEGER, stringcontent TEXT)",
    "CREATE INDEX CatalogueDisplay_idx01 ON CatalogueDisplay (idcatalogue, idlang)",
};

// An empty part type is stored as NULL. The extraction reads NULL back as an empty string and
// writes it as "-".
QVariant nullable(const QString& value) {
    return value.isEmpty() ? QVariant() : QVariant(value);
}

class TLibraryWriter {
public:
    // The path is the final target, not the temporary file, so messages name the file the user
    // asked for.
    TLibraryWriter(QSqlDatabase& database, const QString& path) : m_database(database), m_path(path) {}

    void run(const QString& statement, const QVariantList& values = {}) {
        QSqlQuery query(m_database);
        if (!query.prepare(statement))
            fail(query.lastError().text());
        // Values are bound by position, so their order must match the question marks in the
        // statement.
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            fail(query.lastError().text());
    }
    [[noreturn]] void fail(const QString& reason) const {
        throw ELibToolError(QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(m_path, reason));
    }

private:
    QSqlDatabase& m_database;
    QString m_path;
};

// Takes the text from the entry's file whether or not the entry has a generator, so a generated
// entry needs its file written first.
QString entryText(const TManifest& manifest, const TManifestEntry& entry) {
    QFile file(manifest.FilePath(entry));
    if (!file.open(QIODevice::ReadOnly))
        throw ELibToolError(QStringLiteral("Zeile %1: die Datei %2 fehlt").arg(entry.line).arg(entry.file));
    return QString::fromUtf8(file.readAll());
}

void writeTables(TLibraryWriter& writer, const TManifest& manifest) {
    for (const char* statement : schema)
        writer.run(QString::fromLatin1(statement));
    for (const TManifestFolder& folder : manifest.Folders()) {
        // The root has parent id 0 and is stored with NULL as parent and sort order; the
        // extraction turns that NULL back into 0.
        writer.run(
            QStringLiteral("INSERT INTO Tree (ID, Description, IDParent, SortOrder) VALUES (?, ?, ?, ?)"),
            {folder.id, folder.Name(), folder.parentId ? QVariant(folder.parentId) : QVariant(),
             folder.parentId ? QVariant(folder.sortOrder) : QVariant()});
        writer.run(QStringLiteral("INSERT INTO TreeDisplay (idTree, idlang, stringcontent) VALUES (?, ?, ?)"),
                   {folder.id, EnglishLanguage, folder.english});
    }
    // Ids count from 1 in manifest order, and the same id links the Catalogue row with its English
    // name.
    int id = 0;
    for (const TManifestEntry& entry : manifest.Entries()) {
        ++id;
        writer.run(
            QStringLiteral("INSERT INTO Catalogue (ID, IDTRee, Description, Content, SortOrder, ContentW, "
                           "parttype) VALUES (?, ?, ?, NULL, ?, ?, ?)"),
            {id, entry.folderId, entry.german, entry.sortOrder, entryText(manifest, entry),
             nullable(entry.partType)});
        writer.run(QStringLiteral(
                       "INSERT INTO CatalogueDisplay (idcatalogue, idlang, stringcontent) VALUES (?, ?, ?)"),
                   {id, EnglishLanguage, entry.english});
    }
    writer.run(QStringLiteral("PRAGMA user_version = %1").arg(LibraryDataVersion));
}

} // namespace

void WriteLibraryDatabase(const TManifest& manifest, const QString& target) {
    const QString temporary = target + QStringLiteral(".new");
    // A leftover of an interrupted run could already hold the tables, and CREATE TABLE would fail
    // on them.
    QFile::remove(temporary);
    const QString connection = QStringLiteral("zel-libtool-build");
    // Qt wants no database handle or query alive when a connection is removed, so an error raised
    // inside the block waits here until the block has ended.
    std::exception_ptr failure;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(temporary);
        TLibraryWriter writer(database, target);
        try {
            if (!database.open() || !database.transaction())
                writer.fail(database.lastError().text());
            writeTables(writer, manifest);
            if (!database.commit())
                writer.fail(database.lastError().text());
        } catch (const ELibToolError&) {
            failure = std::current_exception();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (failure) {
        QFile::remove(temporary);
        std::rethrow_exception(failure);
    }
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(target);
    if (!QFile::rename(temporary, target))
        throw ELibToolError(QStringLiteral("%1 kann nicht geschrieben werden").arg(target));
}
