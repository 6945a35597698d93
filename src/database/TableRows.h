// Reading the rows of a data control's table: the row ids its record source yields, in
// order, and the values of chosen rows looked up by their ids.
#pragma once

#include "RecordSource.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace kovaconf::database {

// The row ids of the record source's rows, in its order. Throws KovaError naming `file`.
QList<qint64> readRowIds(const QSqlDatabase& database, const TableSource& source,
                         const QString& file);

struct RowsById {
    QStringList fieldNames;
    QHash<qint64, QVariantList> values; // rows no longer in the table are absent
};

// The fields `columns` of the table's rows with these ids, or every field of them when
// `columns` is empty. Throws KovaError naming `file`.
RowsById readRowsById(const QSqlDatabase& database, const QString& table,
                      const QStringList& columns, const QList<qint64>& ids, const QString& file);

} // namespace kovaconf::database
