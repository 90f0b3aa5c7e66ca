/*
 * Compares a library database with the manifest and brings the manifest and its files into line
 * with the database. TLibraryReader first loads all folders and entries into memory and closes the
 * connection; TExtractor then works on these lists. It must build the folder paths before any
 * line, and handle every entry before it removes files, because only then is it known which files
 * are still in use. Entries are matched with the manifest by their German name.
 */
#include "tools/libtool/LibraryExtract.h"

#include "cad/drawingtext/CadReader.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "tools/libtool/LibraryTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>

namespace {

struct TDatabaseFolder {
    int id = 0;
    // 0 marks the root: a NULL IDParent reads as 0.
    int parentId = 0;
    QString name;
    QString english;
};

struct TDatabaseEntry {
    int id = 0;
    int folderId = 0;
    int sortOrder = 0;
    QString german;
    QString english;
    QString partType;
    QByteArray text;
};

class TLibraryReader {
public:
    explicit TLibraryReader(const QString& path) : m_path(path) {}

    void read() {
        const QString connection = QStringLiteral("zel-libtool-extract");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(m_path);
            // Has to be set before open. The library is only read here, and SQLite creates no file
            // in this mode.
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            // Errors are collected as text instead of thrown at once, because the handle has to be
            // released before the connection is removed.
            QString failure;
            if (!QFileInfo::exists(m_path)) {
                failure = QStringLiteral("die Datei fehlt");
            } else if (!database.open()) {
                failure = database.lastError().text();
            } else {
                failure = readTables(database);
                database.close();
            }
            if (!failure.isEmpty()) {
                // The handle is still in scope here, unlike after the block, so it is emptied by
                // hand before the connection goes.
                database = QSqlDatabase();
                QSqlDatabase::removeDatabase(connection);
                throw ELibToolError(QStringLiteral("%1 kann nicht gelesen werden: %2").arg(m_path, failure));
            }
        }
        QSqlDatabase::removeDatabase(connection);
    }

    QList<TDatabaseFolder> m_folders;
    QList<TDatabaseEntry> m_entries;

private:
    // The text of the first failing query, or an empty string.
    QString readTables(QSqlDatabase& database) {
        QSqlQuery query(database);
        // collectFolderPaths needs a parent before its children; ordering by ID gives that as long
        // as a parent's ID is the smaller one.
        if (!query.exec(QStringLiteral("SELECT ID, IDParent, Description FROM Tree ORDER BY ID")))
            return query.lastError().text();
        while (query.next())
            m_folders.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(), {}});
        const QHash<int, QString> folderNames =
            englishNames(database, QStringLiteral("TreeDisplay"), QStringLiteral("idTree"));
        for (TDatabaseFolder& folder : m_folders)
            folder.english = folderNames.value(folder.id);
        if (!query.exec(
                QStringLiteral("SELECT ID, IDTRee, SortOrder, Description, parttype, ContentW, Content "
                               "FROM Catalogue")))
            return query.lastError().text();
        while (query.next()) {
            // ContentW counts first; Content serves only for rows where ContentW is NULL.
            const QVariant wide = query.value(5);
            m_entries.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                              query.value(3).toString(), QString(), query.value(4).toString(),
                              (wide.isNull() ? query.value(6) : wide).toString().toUtf8()});
        }
        const QHash<int, QString> entryNames =
            englishNames(database, QStringLiteral("CatalogueDisplay"), QStringLiteral("idcatalogue"));
        for (TDatabaseEntry& entry : m_entries)
            entry.english = entryNames.value(entry.id, entry.german);
        return QString();
    }

    // A failed query gives an empty table of names instead of an error, so a library without
    // display names can still be extracted. If an id has several English rows, the last one read
    // wins. The 9 equals EnglishLanguage.
    static QHash<int, QString> englishNames(QSqlDatabase& database, const QString& table,
                                            const QString& key) {
        QHash<int, QString> names;
        QSqlQuery query(database);
        if (query.exec(QStringLiteral("SELECT %1, stringcontent FROM %2 WHERE idlang = 9").arg(key, table))) {
            while (query.next())
                names.insert(query.value(0).toInt(), query.value(1).toString());
        }
        return names;
    }

    QString m_path;
};

// A file name made of a name's letters and digits: lower case, umlauts spelled out, other runs as "-".
QString slug(const QString& name) {
    // Lower case comes first so that the replacements below catch capital umlauts too. "Öl-Pumpe
    // (2)" becomes "oel-pumpe-2-" and, with the ends trimmed, "oel-pumpe-2".
    QString text = name.toLower();
    text.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
    text.replace(other, QStringLiteral("-"));
    while (text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('-')))
        text.chop(1);
    // A name such as "+++" leaves nothing, so it gets a fixed stem, which newFile numbers if it is
    // taken.
    return text.isEmpty() ? QStringLiteral("eintrag") : text;
}

// The class of a drawing text's first object and whether the library shows it as simulatable.
std::pair<QString, bool> firstShape(const QByteArray& text) {
    // Without the multiline option ^ matches only at the start of the text, so the class comes
    // from the first object's header. A text beginning "object A: TB" gives "TB"; one without such
    // a header gives an empty class name.
    static const QRegularExpression header(QStringLiteral("^object [^:]*: (\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString className = header.match(QString::fromUtf8(text)).captured(1);
    const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
    try {
        root->GetReaderClass()(false)->ReadFromText(root.get(), QString::fromUtf8(text));
    } catch (const EZelError&) {
        // A text the reader rejects keeps the class from its header and counts as a plain part; it
        // does not stop the extraction.
        return {className, false};
    }
    return {className, root->ChildCount() > 0 && IsSimulatableShape(root->GetChild(0))};
}

// QSaveFile replaces the target only on commit, so a failed or short write leaves the old file as
// it was.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TExtractor {
public:
    TExtractor(const TLibraryReader& library, const TManifest& manifest)
        : m_library(library), m_manifest(manifest) {}

    QStringList run(const QString& manifestPath) {
        collectFolderPaths();
        QStringList lines = headerLines(manifestPath);
        for (const TDatabaseFolder& folder : m_library.m_folders)
            lines.append(folderLine(folder));
        QList<TDatabaseEntry> entries = m_library.m_entries;
        // The query has no ORDER BY, so the order is made here: by folder, then sort order, then
        // id to settle equal sort orders.
        std::stable_sort(
            entries.begin(), entries.end(), [](const TDatabaseEntry& a, const TDatabaseEntry& b) {
                return std::tie(a.folderId, a.sortOrder, a.id) < std::tie(b.folderId, b.sortOrder, b.id);
            });
        for (const TDatabaseEntry& entry : entries)
            lines.append(entryLine(entry));
        // An entry renamed in the database is not found under its new German name and gets a new
        // file, so its old file is removed here. A file that some entry still uses stays.
        for (const TManifestEntry& old : m_manifest.Entries()) {
            if (m_files.contains(old.file))
                continue;
            QFile::remove(m_manifest.FilePath(old));
            m_report.append(QStringLiteral("entfernt: %1").arg(old.file));
        }
        if (!writeBytes(manifestPath, lines.join(QLatin1Char('\n')).toUtf8() + '\n'))
            throw ELibToolError(QStringLiteral("%1 kann nicht geschrieben werden").arg(manifestPath));
        return m_report;
    }

private:
    void collectFolderPaths() {
        for (const TDatabaseFolder& folder : m_library.m_folders) {
            // An empty parent path means the parent is the root. With root 1, folder 2 "Motoren"
            // under 1 and folder 3 "Klein" under 2, the paths are "", "Motoren" and
            // "Motoren/Klein".
            const QString parent = m_paths.value(folder.parentId);
            // The root's own name is the first folder line; the paths below it leave it out.
            m_paths.insert(folder.id, folder.parentId == 0 ? QString()
                                      : parent.isEmpty()   ? folder.name
                                                           : parent + QLatin1Char('/') + folder.name);
        }
    }

    // Keeps the manifest's leading # lines. The first other line ends the header, so comments
    // further down are not carried into the new manifest. Has to run before the manifest is
    // overwritten.
    static QStringList headerLines(const QString& manifestPath) {
        QStringList header;
        for (const QString& line : QString::fromUtf8(readBytes(manifestPath)).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1Char('#')))
                break;
            header.append(line);
        }
        return header;
    }

    QString folderLine(const TDatabaseFolder& folder) const {
        const QString path = folder.parentId == 0 ? folder.name : m_paths.value(folder.id);
        return QStringLiteral("folder\t%1\t%2")
            .arg(path, folder.english.isEmpty() ? folder.name : folder.english);
    }

    QString entryLine(const TDatabaseEntry& entry) {
        const QString folder = m_paths.value(entry.folderId);
        const TManifestEntry* known = m_manifest.FindEntry(entry.german);
        QString file = known ? known->file : newFile(folder, entry.german);
        QString source = known ? known->source : QStringLiteral("text");
        const auto [className, simulatable] = firstShape(entry.text);
        // A generated entry is compared with what its generator makes: it has no file of its own.
        const QByteArray listedText = known && !known->Generator().isEmpty()
                                          ? EntryText(m_manifest, *known)
                                          : readBytes(m_manifest.Root() + file);
        if (listedText != entry.text) {
            if (!writeBytes(m_manifest.Root() + file, entry.text))
                throw ELibToolError(QStringLiteral("%1 kann nicht geschrieben werden").arg(file));
            m_report.append(QStringLiteral("geschrieben: %1").arg(file));
            // With its generator kept in the line, the next run of gen would bring the generated
            // symbol back in place of the edited one.
            source = QStringLiteral("text");
        }
        // Unchanged files are noted as well: the set keeps them from being removed in run and from
        // being given to a new entry.
        m_files.insert(file);
        return QStringList{QStringLiteral("entry"),
                           folder,
                           entry.german,
                           entry.english,
                           entry.partType.isEmpty() ? QStringLiteral("-") : entry.partType,
                           file,
                           className,
                           simulatable ? QStringLiteral("sim") : QStringLiteral("part"),
                           source}
            .join(QLatin1Char('\t'));
    }

    // A new entry's file: beside the files of its folder's listed entries, else in a folder named after
    // the library folder; never one that another entry uses.
    QString newFile(const QString& folder, const QString& german) {
        QString directory;
        for (const TManifestEntry& other : m_manifest.Entries()) {
            if (other.folder == folder) {
                // Drops the file name: "motoren/m1.txt" gives "motoren". A file without a
                // directory gives an empty string, and the library folder's name is used below.
                directory = other.file.section(QLatin1Char('/'), 0, -2);
                break;
            }
        }
        if (directory.isEmpty()) {
            QStringList parts;
            for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
                parts.append(slug(part));
            directory = parts.join(QLatin1Char('/'));
        }
        const QString stem = (directory.isEmpty() ? QString() : directory + QLatin1Char('/')) + slug(german);
        QString file = stem + QStringLiteral(".txt");
        // Looks in both places: m_files holds names given out earlier in this run, the manifest
        // also those of entries not reached yet. If "motoren/pumpe.txt" is taken,
        // "motoren/pumpe-2.txt" is tried, then "motoren/pumpe-3.txt".
        for (int number = 2; m_files.contains(file) || isListed(file); ++number)
            file = QStringLiteral("%1-%2.txt").arg(stem).arg(number);
        return file;
    }

    bool isListed(const QString& file) const {
        return std::any_of(m_manifest.Entries().cbegin(), m_manifest.Entries().cend(),
                           [&](const TManifestEntry& entry) { return entry.file == file; });
    }

    const TLibraryReader& m_library;
    const TManifest& m_manifest;
    QHash<int, QString> m_paths;
    QSet<QString> m_files;
    QStringList m_report;
};

} // namespace

QStringList ExtractLibraryDatabase(const QString& databasePath, const QString& manifestPath) {
    TLibraryReader library(databasePath);
    library.read();
    const TManifest manifest = TManifest::Read(manifestPath);
    return TExtractor(library, manifest).run(manifestPath);
}
