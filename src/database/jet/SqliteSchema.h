// The SQL that gives a Jet table its SQLite form: the column types, the primary key and
// the indexes. Names are kept as they are (blanks included), quoted as identifiers.
#pragma once

#include "JetSchema.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace kovaconf::database::jet {

// The SQLite column type of a Jet column (its name tells the Jet type, its affinity keeps
// the value exact: currency and decimals are exact decimal text). Text columns declare the
// collation of the component's name columns, which every connection must register.
QString sqliteColumnType(const JetColumn& column);

QString createTableStatement(const JetTable& table);

// One CREATE INDEX per index that is not the primary key. Index names are unique in a whole
// SQLite database, table names included, so each is "<table>_<index>", made unique against
// `usedNames` (lower-case), which it extends.
QStringList createIndexStatements(const JetTable& table, QSet<QString>& usedNames);

QString insertStatement(const JetTable& table);

QString quotedIdentifier(const QString& name);

} // namespace kovaconf::database::jet
