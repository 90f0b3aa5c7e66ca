#pragma once

// The fuzz input of the content tool's text readers: the bytes read as the content manifest, the menu and
// the dictionary. A refused text (EContentToolError) is the expected answer to bad bytes; a crash, hang or
// sanitizer report is a fault. Shared by the fuzz target and the replay test.

#include "tools/contenttool/ContentDictionary.h"
#include "tools/contenttool/ContentManifest.h"
#include "tools/contenttool/ContentMenu.h"

#include <QByteArray>

inline void ReadContentToolFuzzInput(const QByteArray& bytes) {
    const QString name = QStringLiteral("fuzz.tsv");
    try {
        TContentManifest::Parse(bytes, name);
    } catch (const EContentToolError&) {
    }
    try {
        TContentMenu::Parse(bytes, name);
    } catch (const EContentToolError&) {
    }
    try {
        TContentDictionary::Parse(bytes, name);
    } catch (const EContentToolError&) {
    }
}
