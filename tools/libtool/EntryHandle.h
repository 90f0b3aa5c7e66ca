#pragma once

// A handle of one entry of the system part library: the entry's German name, by which the library finds
// it. The build makes one handle per entry from the manifest (the namespace Entry in
// "tools/libtool/LibraryEntries.h"); the sample recipes name entries only through them, so an entry that
// is misspelt or gone from the manifest fails to compile.

#include <QString>

#include <string_view>

struct TEntryHandle {
    std::string_view german; // UTF-8

    QString German() const { return QString::fromUtf8(german.data(), qsizetype(german.size())); }
    friend constexpr bool operator==(TEntryHandle, TEntryHandle) = default;
};
