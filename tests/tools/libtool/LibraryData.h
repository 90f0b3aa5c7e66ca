#pragma once

// The shipped library's manifest for the data tests, read once, and the names of its entries as test
// parameters.

#include "tools/libtool/Manifest.h"

#include <QFile>
#include <QRegularExpression>

#include <string>
#include <vector>

inline const TManifest& ShippedManifest() {
    static const TManifest manifest = TManifest::Read(QStringLiteral(ZEL_LIBRARY_MANIFEST));
    return manifest;
}

inline const TManifestEntry& ShippedEntry(const std::string& german) {
    return *ShippedManifest().FindEntry(QString::fromStdString(german));
}

inline QByteArray ShippedEntryBytes(const TManifestEntry& entry) {
    QFile file(ShippedManifest().FilePath(entry));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The German names of the entries (of the simulatable ones when simulatableOnly is set).
inline std::vector<std::string> ShippedEntryNames(bool simulatableOnly = false) {
    std::vector<std::string> names;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        if (!simulatableOnly || entry.simulatable)
            names.push_back(entry.german.toStdString());
    }
    return names;
}

// A test name made of the entry name's letters and digits.
inline std::string EntryCaseName(const testing::TestParamInfo<std::string>& info) {
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9]"));
    QString name = QString::fromStdString(info.param);
    name.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"))
        .replace(QStringLiteral("Ü"), QStringLiteral("Ue"));
    return name.replace(other, QStringLiteral("_")).toStdString();
}
