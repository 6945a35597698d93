// Pieces of SQL text the database layer builds around names it already knows (tables
// and columns of the recordset, never user input): identifiers and LIKE patterns.
#pragma once

#include <QString>

namespace kovaconf::database {

// "name" with inner double quotes doubled.
QString quoteIdentifier(const QString& name);

// A LIKE pattern matching every text that begins with `prefix` literally, for
// "LIKE ? ESCAPE '\'": the prefix's "%", "_" and "\" are escaped.
QString likePrefixPattern(const QString& prefix);

} // namespace kovaconf::database
