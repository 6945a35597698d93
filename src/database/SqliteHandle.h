// The engine's own connection behind a Qt Sql connection, for the few things Qt Sql does
// not offer or makes slow: registering a collation, reading a long column of integers.
#pragma once

#include <sqlite3.h>

class QSqlDatabase;

namespace kovaconf::database {

// The SQLite connection of an open QSQLITE database, or nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& database);

} // namespace kovaconf::database
