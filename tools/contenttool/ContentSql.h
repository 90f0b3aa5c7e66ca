#pragma once

// A SQLite file opened through a QtSql connection of its own, closed and removed again with the object.
// Every value reaches its statement as a bound parameter; a failing statement raises EContentToolError
// naming the file.

#include "tools/contenttool/ContentTsv.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

class TContentSql {
public:
    // Opens (a writable file is made when missing) or raises EContentToolError.
    TContentSql(const QString& path, bool readOnly);
    ~TContentSql();
    TContentSql(const TContentSql&) = delete;
    TContentSql& operator=(const TContentSql&) = delete;

    void Run(const QString& sql, const QVariantList& values = {});
    // The executed query, positioned before its first row.
    QSqlQuery Select(const QString& sql, const QVariantList& values = {});
    QSqlDatabase& Database() { return m_database; }
    [[noreturn]] void Fail(const QString& reason) const;

private:
    QString m_path;
    QString m_connection;
    QSqlDatabase m_database;
};
