// Field names of a recordset: the list as the engine reports them, looked up without
// regard to case, as the component spells the same column in several ways.
#pragma once

#include <QSqlRecord>
#include <QStringList>

namespace kovaconf::database {

// The names of the record's fields from position `first` on.
QStringList fieldNames(const QSqlRecord& record, int first = 0);

// The position of `name` in `names`, or -1 when absent.
int findField(const QStringList& names, const QString& name);

// The position of `name` in `names`; throws KovaError (item not found) when absent.
int fieldIndex(const QStringList& names, const QString& name);

} // namespace kovaconf::database
