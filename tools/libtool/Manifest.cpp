/*
 * Turns the tab-separated manifest into lists of folders and entries in one pass from top to
 * bottom. Read hands each line, by its first column, to addFolder or addEntry, which check the
 * columns and look up folder paths through folderId. That lookup sees just the folders already
 * appended, so a parent must stand above its subfolders and a folder above its entries. Ids and
 * sort orders follow from the order of the lines, and the first bad line ends the reading with
 * ELibToolError.
 */
#include "tools/libtool/Manifest.h"

#include "tools/common/TsvLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString generatedPrefix = QStringLiteral("gen:");

// A file named relative to the manifest's folder that stays below it: no absolute path, no "..", no
// drive or backslash that another system would read as a path of its own.
bool insideLibraryFolder(const QString& file) {
    if (file.isEmpty() || QDir::isAbsolutePath(file) || file.contains(QLatin1Char('\\')) ||
        file.contains(QLatin1Char(':')))
        return false;
    // Cleaning resolves inner steps first: "a/../b.txt" becomes "b.txt" and passes, while
    // "a/../../b.txt" becomes "../b.txt" and is refused. A result of "." would be the folder
    // itself, not a file in it.
    const QString cleaned = QDir::cleanPath(file);
    return cleaned != QLatin1String("..") && !cleaned.startsWith(QLatin1String("../")) &&
           cleaned != QLatin1String(".");
}

} // namespace

QString TManifestEntry::Generator() const {
    return source.startsWith(generatedPrefix) ? source.mid(generatedPrefix.size()) : QString();
}

TManifest TManifest::Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ELibToolError(QStringLiteral("Die Liste %1 kann nicht gelesen werden").arg(path));
    TManifest manifest;
    // Set before the first line is parsed, because addFolder and addEntry name the path in their
    // errors.
    manifest.m_path = path;
    manifest.m_root = QFileInfo(path).absolutePath() + QLatin1Char('/');
    for (const TTsvLine& line : SplitTsvLines(QString::fromUtf8(file.readAll()))) {
        const QStringList& columns = line.columns;
        // The first column is read unchecked, so SplitTsvLines must give each line at least one.
        if (columns[0] == QLatin1String("folder"))
            manifest.addFolder(columns, line.number);
        else if (columns[0] == QLatin1String("entry"))
            manifest.addEntry(columns, line.number);
        else
            throw ELibToolError(QStringLiteral("%1, Zeile %2: unbekannte Zeilenart \"%3\"")
                                    .arg(path)
                                    .arg(line.number)
                                    .arg(columns[0]));
    }
    // An entry without a folder has already failed in addEntry, so this catches a manifest without
    // any lines.
    if (manifest.m_folders.isEmpty())
        throw ELibToolError(QStringLiteral("%1 nennt keinen Ordner").arg(path));
    return manifest;
}

void TManifest::addFolder(const QStringList& columns, int line) {
    if (columns.size() != 3 || columns[1].isEmpty() || columns[2].isEmpty())
        throw ELibToolError(QStringLiteral("%1, Zeile %2: ein Ordner braucht Pfad und englischen Namen")
                                .arg(m_path)
                                .arg(line));
    TManifestFolder folder{columns[1], columns[2]};
    // Ids start at 1, which leaves 0 free to mean "not found" in folderId and "no parent" for the
    // root.
    folder.id = int(m_folders.size()) + 1;
    if (!m_folders.isEmpty()) {
        // Cuts off the last part: "Pneumatik/Wegeventile" gives "Pneumatik", which must be listed
        // already; "Pneumatik" gives an empty text and hangs below the root, id 1.
        const QString parent = folder.path.section(QLatin1Char('/'), 0, -2);
        folder.parentId = parent.isEmpty() ? 1 : folderId(parent);
        if (folder.parentId == 0 || folderId(folder.path) != 0)
            throw ELibToolError(QStringLiteral("%1, Zeile %2: Ordner \"%3\" ohne Elternordner oder doppelt")
                                    .arg(m_path)
                                    .arg(line)
                                    .arg(folder.path));
    }
    // Counts the siblings listed so far, so the third folder below one parent gets sort order 3.
    for (const TManifestFolder& other : std::as_const(m_folders))
        folder.sortOrder += other.parentId == folder.parentId ? 1 : 0;
    ++folder.sortOrder;
    m_folders.append(folder);
}

void TManifest::addEntry(const QStringList& columns, int line) {
    if (columns.size() != 9)
        throw ELibToolError(QStringLiteral("%1, Zeile %2: ein Eintrag hat 9 Spalten, nicht %3")
                                .arg(m_path)
                                .arg(line)
                                .arg(columns.size()));
    TManifestEntry entry;
    entry.folder = columns[1];
    entry.german = columns[2];
    entry.english = columns[3];
    entry.partType = columns[4] == QLatin1String("-") ? QString() : columns[4];
    entry.file = columns[5];
    entry.firstClass = columns[6];
    entry.simulatable = columns[7] == QLatin1String("sim");
    entry.source = columns[8];
    entry.line = line;
    // Checked here because FilePath simply joins root and file.
    if (!insideLibraryFolder(entry.file))
        throw ELibToolError(
            QStringLiteral("%1, Zeile %2: die Datei \"%3\" liegt nicht im Ordner der Bibliothek")
                .arg(m_path)
                .arg(line)
                .arg(entry.file));
    entry.folderId = folderId(entry.folder);
    if (entry.folderId == 0)
        throw ELibToolError(QStringLiteral("%1, Zeile %2: unbekannter Ordner \"%3\"")
                                .arg(m_path)
                                .arg(line)
                                .arg(entry.folder));
    for (const TManifestEntry& other : std::as_const(m_entries))
        entry.sortOrder += other.folderId == entry.folderId ? 1 : 0;
    ++entry.sortOrder;
    m_entries.append(entry);
}

int TManifest::folderId(const QString& path) const {
    for (const TManifestFolder& folder : m_folders) {
        if (folder.path == path)
            return folder.id;
    }
    return 0;
}

// The first match in manifest order wins. The pointer leads into the manifest's own list, so it
// must not outlive the manifest.
const TManifestEntry* TManifest::FindEntry(const QString& german) const {
    for (const TManifestEntry& entry : m_entries) {
        if (entry.german == german)
            return &entry;
    }
    return nullptr;
}
