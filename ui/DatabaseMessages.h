#pragma once

// What the user reads about the program's database files (content database, part libraries). The database
// engine's own texts are English and name no file: they go to the log, never into a box.

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;

// "Die Datenbank '<file>' kann nicht gelesen werden.": a file that is no database or lacks its tables.
QString UnreadableDatabaseMessage(const QString& path);
// A statement that failed on an open (or lost) connection: a German message naming the file; the engine's
// text is logged. Without a file (a module never opened) the message says the database is not open.
QString FailedDatabaseAccessMessage(const QString& path, const QSqlError& error);
// Whether the connection reads as a database that holds every one of tables (names without regard to
// case); SQLite opens any file and shows only with the first read whether it is a database at all.
bool HasTables(const QSqlDatabase& database, const QStringList& tables);
