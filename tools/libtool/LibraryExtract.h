#pragma once

// Brings a system part library edited in the program back into the repository's manifest: every folder
// and entry of the database becomes a manifest line. An entry whose text differs from what the library
// makes of its line (its generator's text, or its file for a text entry) is written into its file and,
// when it was generated, becomes a text entry (the symbol builder no longer owns it); a new entry gets a
// file beside its folder's other entries; an entry that is gone from the database loses its line and its
// file, if it has one. Folder and entry order follow the database.

#include "tools/libtool/Manifest.h"

#include <QStringList>

// Extracts the library at databasePath into the manifest at manifestPath and the files beside it, and
// answers one line per file written or removed. Raises ELibToolError when the database cannot be read or
// a file cannot be written; the manifest is written last, so a failure leaves it as it was.
QStringList ExtractLibraryDatabase(const QString& databasePath, const QString& manifestPath);
