#pragma once

// The program compares names without regard to case as QString::toUpper does, beyond ASCII (umlauts
// included); SQLite's own upper() knows ASCII only. Every connection of the program's databases gets this
// function under the name SqlUpperFunction.

class QSqlDatabase;

inline constexpr const char* SqlUpperFunction = "zel_upper";

// Registers the function on an open SQLite connection; false when the connection is no open SQLite one or
// SQLite refuses.
bool RegisterSqlUpperFunction(const QSqlDatabase& database);
