/*
 * Reaches the native SQLite connection through the Qt driver's handle variant. It gives nullptr
 * instead when the database is closed or run by another driver.
 */
#include "SqliteHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace kovaconf::database {

sqlite3* sqliteHandle(const QSqlDatabase& database) {
    if (!database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    // The type-name check guards the cast below, because another driver's handle holds a different
    // pointer type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace kovaconf::database
