// The record source of a data control: a statement "SELECT * FROM <table> [WHERE ...]
// [ORDER BY ...]" on one table, whose rows can then be written back by row id.
#pragma once

#include <QString>

namespace kovaconf::database {

struct TableSource {
    QString table;       // the table's name, without brackets or quotes
    QString idStatement; // the statement yielding only the row ids, in its order
};

// Throws KovaError when the statement is not of the form above.
TableSource parseRecordSource(const QString& statement);

} // namespace kovaconf::database
