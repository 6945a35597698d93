// What a database file on disk is, told by its header: an SQLite database, a
// Microsoft Access (Jet/ACE) database, something else, unreadable, or nothing at all.
#pragma once

#include <QString>

namespace kovaconf::database {

enum class DatabaseFileKind { Missing, Unreadable, Sqlite, Jet, Other };

// Looks at the first bytes of a native path; a directory counts as missing.
DatabaseFileKind inspectDatabaseFile(const QString& nativePath);

} // namespace kovaconf::database
