// Pieces of SQL text the database layer builds around names it already knows (tables
// and columns of the recordset, never user input): quoted identifiers.
#pragma once

#include <QString>

namespace kovaconf::database {

// "name" with inner double quotes doubled.
QString quoteIdentifier(const QString& name);

} // namespace kovaconf::database
