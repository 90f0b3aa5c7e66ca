#pragma once

// Checks a built content database: its tables, the fixed rows of the content types and languages, the
// limits of its texts, unique content names (without regard to case), that every menu and help row leads
// to an existing item, that the dictionary is symmetric and its upper-case column agrees with its items,
// that every link of its PDF documents names an existing item, and (given the system part library) that
// every picture and sectional drawing an entry names is a JPEG item. The answer lists the findings in
// German; an empty list means the database is sound. A file that cannot be opened raises
// EContentToolError.

#include <QString>
#include <QStringList>

QStringList CheckContentDatabase(const QString& database, const QString& library = QString());
