/*
 * Builds translatable messages that name the database file with the platform's path separators,
 * and checks a connection for required tables.
 */
#include "ui/DatabaseMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtGlobal>

QString UnreadableDatabaseMessage(const QString& path) {
    return QCoreApplication::translate("DatabaseMessages", "Die Datenbank '%1' kann nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString FailedDatabaseAccessMessage(const QString& path, const QSqlError& error) {
    // Logged before the path is tested, so the engine's text is kept even when the message only
    // says that nothing is open.
    qWarning("%s: %s", qUtf8Printable(path), qUtf8Printable(error.text()));
    if (path.isEmpty())
        return QCoreApplication::translate("DatabaseMessages", "Die Datenbank ist nicht geöffnet.");
    return QCoreApplication::translate("DatabaseMessages",
                                       "Der Zugriff auf die Datenbank '%1' ist fehlgeschlagen.")
        .arg(QDir::toNativeSeparators(path));
}

bool HasTables(const QSqlDatabase& database, const QStringList& tables) {
    // A failed read yields an empty list, so any required table then counts as absent.
    const QStringList present = database.tables();
    for (const QString& table : tables) {
        if (!present.contains(table, Qt::CaseInsensitive))
            return false;
    }
    return true;
}
