#include "TableRows.h"

#include "DatabaseErrors.h"
#include "FieldNames.h"
#include "SqlText.h"
#include "SqliteHandle.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace kovaconf::database {

namespace {

QString columnList(const QStringList& columns) {
    if (columns.isEmpty())
        return QStringLiteral("*");
    QStringList quoted;
    quoted.reserve(columns.size());
    for (const QString& column : columns)
        quoted.append(quoteIdentifier(column));
    return quoted.join(u',');
}

// The ids are the engine's own integers, never outside input: they are written into the
// statement as numbers, so that a whole block takes one statement of any length.
QString idList(const QList<qint64>& ids) {
    QString list;
    list.reserve(ids.size() * 6);
    for (qint64 id : ids) {
        if (!list.isEmpty())
            list.append(u',');
        list.append(QString::number(id));
    }
    return list;
}

// The engine's failure as Qt Sql would report it.
QSqlError engineError(sqlite3* connection, int result) {
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(connection)),
                     QSqlError::StatementError, QString::number(result));
}

} // namespace

// Thousands of ids are read straight from the engine: through Qt Sql each would cost a
// cached row of variants.
QList<qint64> readRowIds(const QSqlDatabase& database, const TableSource& source,
                         const QString& file) {
    sqlite3* connection = sqliteHandle(database);
    if (connection == nullptr)
        throw errors::connectionClosed();
    const QByteArray text = source.idStatement.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    int result = sqlite3_prepare_v2(connection, text.constData(), static_cast<int>(text.size()),
                                    &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared,
                                                                               &sqlite3_finalize);
    QList<qint64> ids;
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
            ids.append(sqlite3_column_int64(statement.get(), 0));
    }
    if (result != SQLITE_DONE)
        throw errors::statementFailed(file, engineError(connection, result));
    return ids;
}

RowsById readRowsById(const QSqlDatabase& database, const QString& table,
                      const QStringList& columns, const QList<qint64>& ids, const QString& file) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid, ") + columnList(columns) +
                    QStringLiteral(" FROM ") + quoteIdentifier(table) +
                    QStringLiteral(" WHERE rowid IN (") + idList(ids) + u')'))
        throw errors::statementFailed(file, query.lastError());
    RowsById rows{fieldNames(query.record(), 1), {}};
    const int count = static_cast<int>(rows.fieldNames.size());
    rows.values.reserve(ids.size());
    while (query.next()) {
        QVariantList values;
        values.reserve(count);
        for (int i = 1; i <= count; ++i)
            values.append(query.value(i));
        rows.values.insert(query.value(0).toLongLong(), std::move(values));
    }
    if (query.lastError().isValid())
        throw errors::statementFailed(file, query.lastError());
    return rows;
}

} // namespace kovaconf::database
