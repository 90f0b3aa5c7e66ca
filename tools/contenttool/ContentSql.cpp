/*
 * Runs SQL on one SQLite file for as long as the object lives. The constructor registers and opens
 * a connection under a fresh name, Run and Select share one path of prepare, bind and execute, and
 * the destructor takes the connection down again. Errors in that path leave through Fail.
 */
#include "tools/contenttool/ContentSql.h"

#include <QSqlError>

namespace {

QString newConnectionName() {
    // addDatabase replaces a connection already registered under the same name, so two open
    // objects must not share one.
    static int count = 0;
    return QStringLiteral("zel-contenttool-%1").arg(++count);
}

} // namespace

TContentSql::TContentSql(const QString& path, bool readOnly)
    : m_path(path), m_connection(newConnectionName()) {
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_database.setDatabaseName(path);
    if (readOnly)
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_database.open()) {
        const QString reason = m_database.lastError().text();
        // Qt wants no handle left when a connection is removed, so the member is emptied first. A
        // throwing constructor gets no destructor call, hence the cleanup here.
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw EContentToolError(
            QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(path, reason));
    }
}

TContentSql::~TContentSql() {
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

void TContentSql::Run(const QString& sql, const QVariantList& values) {
    Select(sql, values);
}

QSqlQuery TContentSql::Select(const QString& sql, const QVariantList& values) {
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        Fail(query.lastError().text());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        Fail(query.lastError().text());
    return query;
}

void TContentSql::Fail(const QString& reason) const {
    throw EContentToolError(QStringLiteral("Datenbank %1: %2").arg(m_path, reason));
}
