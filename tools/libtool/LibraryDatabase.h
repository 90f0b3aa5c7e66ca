#pragma once

// Writes the system part library "Zel_Parts.ABS" from the manifest: the tables Tree, Catalogue,
// TreeDisplay and CatalogueDisplay (English names under language 9) with the columns and indexes the
// program reads, every row in manifest order inside one transaction, and the data version as SQLite's
// user_version. The file is written beside the target and renamed onto it, so a failed build leaves the
// old library in place.

#include "tools/libtool/Manifest.h"

// The version of the library's data; raised whenever entries change in a way the program must notice.
constexpr int LibraryDataVersion = 1;
// The language id of the English names.
constexpr int EnglishLanguage = 9;

// Raises ELibToolError when a file is missing or the database cannot be written.
void WriteLibraryDatabase(const TManifest& manifest, const QString& target);
