#pragma once

// Builds the content database from the manifest, the menu, the dictionary and the folder of made files.
// Everything is read and checked before the database is written; the database is written into a
// temporary file beside the target and renamed at the end, so a failed build leaves the target as it was.
// The same inputs give the same bytes: fixed rows and ids, a fixed order, no time stamps, VACUUM at the end.

#include <QString>
#include <QStringList>

struct TContentBuild {
    QString manifest;
    QString menu;
    QString dictionary;
    QString inputs; // the folder with the files the manifest names
    QString out;
    // Content types (names as in the manifest) left out of the database, with the menu items that open
    // them.
    QStringList skipTypes;
};

// Raises EContentToolError naming the file and line of the first fault.
void BuildContentDatabase(const TContentBuild& build);

// The statements that make the empty database, in order.
const QStringList& ContentSchema();
