#pragma once

// The manifest of the system part library: one tab-separated line per folder or entry, in the order the
// library lists them. A folder line names its path below the root ("Pneumatik/Wegeventile"; the first
// folder line is the root itself) and its English name; an entry line names its folder, its German and
// English names, its part type ("-" for none), its drawing-text file (relative to the manifest), the class
// of its first shape, "sim" or "part" (the colour of its preview dot) and the source of the file ("text",
// or "gen:<generator>" for a file the symbol builder writes). Folder ids follow the manifest order.

#include "cad/core/Errors.h"

#include <QList>
#include <QString>

class ELibToolError : public EZelError {
public:
    using EZelError::EZelError;
};

struct TManifestFolder {
    QString path;
    QString english;
    int id = 0;
    int parentId = 0; // 0 for the root
    int sortOrder = 0;
    // The last part of the path: the folder's German name.
    QString Name() const { return path.section(QLatin1Char('/'), -1); }
};

struct TManifestEntry {
    QString folder;
    QString german;
    QString english;
    QString partType; // empty for none
    QString file;
    QString firstClass;
    bool simulatable = false;
    QString source;
    int line = 0;
    int folderId = 0;
    int sortOrder = 0;
    // The generator's name for a generated file ("gen:P01" -> "P01"), else empty.
    QString Generator() const;
};

class TManifest {
public:
    // Reads the manifest; bad lines raise ELibToolError naming the file and line.
    static TManifest Read(const QString& path);

    const QList<TManifestFolder>& Folders() const { return m_folders; }
    const QList<TManifestEntry>& Entries() const { return m_entries; }
    // The manifest file itself.
    QString Path() const { return m_path; }
    // The folder of the manifest, with a trailing "/".
    QString Root() const { return m_root; }
    QString FilePath(const TManifestEntry& entry) const { return m_root + entry.file; }
    const TManifestEntry* FindEntry(const QString& german) const;

private:
    void addFolder(const QStringList& columns, int line);
    void addEntry(const QStringList& columns, int line);
    int folderId(const QString& path) const;

    QString m_path;
    QString m_root;
    QList<TManifestFolder> m_folders;
    QList<TManifestEntry> m_entries;
};
