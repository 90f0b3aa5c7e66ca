#pragma once

// The rules every library entry obeys, as far as a program can check them on the entry alone: the text
// reads and writes back byte for byte and begins at the origin, the top element is named as the entry,
// every typed element and connector has a medium, every connector one link point and at most one label,
// a part number is shown by the element's first text, and entries carry no version, lock or user data of
// their own.

#include "tools/libtool/Manifest.h"

#include <QByteArray>
#include <QStringList>

// The findings for the entry's stored bytes; empty when the entry keeps every rule.
QStringList CheckEntry(const TManifestEntry& entry, const QByteArray& bytes);
