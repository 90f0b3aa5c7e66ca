/*
 * Gives SQLite an upper-casing function that follows Qt's rules. Registration takes the raw
 * connection out of the Qt driver's handle and hands SQLite the callback, which then runs inside
 * the queries that call it.
 */
#include "ui/SqlUpperFunction.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace {

// zel_upper(text): the text upper-cased; NULL stays NULL. Plain ASCII, the bulk of the names, is
// upper-cased in place without a round trip through QString.
void upperCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    // Asked for after the text, because fetching the text may convert the value to UTF-8 and
    // change its length.
    const int bytes = sqlite3_value_bytes(arguments[0]);
    QByteArray upper(text, bytes);
    bool ascii = true;
    for (char& c : upper) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // Starts again from the untouched text: "aü" has become "Aü" in place and ends as "AÜ".
    if (!ascii)
        upper = QString::fromUtf8(text, bytes).toUpper().toUtf8();
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

} // namespace

bool RegisterSqlUpperFunction(const QSqlDatabase& database) {
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The cast below is unchecked, so the type name must match first.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return connection &&
           sqlite3_create_function_v2(connection, SqlUpperFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                      nullptr, upperCase, nullptr, nullptr, nullptr) == SQLITE_OK;
}
