#pragma once

// The subcommands of zel-libtool, callable from a test as from the command line. Messages go to stderr;
// the answer is the exit code (0 success, 1 findings or failure, 2 bad arguments).

#include "tools/libtool/Manifest.h"

#include <QStringList>

int RunLibraryTool(const QStringList& arguments);

// The text of an entry as the library holds it: for a generated entry what its generator makes, for a
// text entry its file. An unknown generator or a missing file raises ELibToolError.
QByteArray EntryText(const TManifest& manifest, const TManifestEntry& entry);

// Writes the library folder the build reads: the manifest and every entry's file, generated or copied,
// below folder. Only files whose bytes change are written, a file no entry lists any more is removed, and
// the manifest is written last and whenever something else changed, so that it stands for the whole
// folder. Answers the files written or removed, relative to folder; raises ELibToolError when one cannot
// be made.
QStringList WriteLibraryFolder(const TManifest& manifest, const QString& folder);
