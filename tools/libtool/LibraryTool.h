#pragma once

// The subcommands of zel-libtool, callable from a test as from the command line. Messages go to stderr;
// the answer is the exit code (0 success, 1 findings or failure, 2 bad arguments).

#include "tools/libtool/Manifest.h"

#include <QStringList>

int RunLibraryTool(const QStringList& arguments);

// The entries whose committed file differs from what their generator makes now (all of them with
// write set, after writing the generated text into their files).
QStringList StaleGeneratedEntries(const TManifest& manifest, bool write);
