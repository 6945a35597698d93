#include "TableRows.h"

#include "DatabaseErrors.h"
#include "SqlText.h"
#include "SqliteHandle.h"

#include <QByteArray>
#include <QSqlError>
#include <memory>

// The rows are read straight from the engine: through Qt Sql each value would be converted
// twice and cached in a row of its own, and a table of thousands of rows is read this way.
namespace kovaconf::database {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The engine's failure as Qt Sql would report it.
QSqlError engineError(sqlite3* connection, int result) {
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(connection)),
                     QSqlError::StatementError, QString::number(result));
}

sqlite3* engineOf(const QSqlDatabase& database) {
    sqlite3* connection = sqliteHandle(database);
    if (connection == nullptr)
        throw errors::connectionClosed();
    return connection;
}

Statement prepare(sqlite3* connection, const QString& text, const QString& file) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(connection, utf8.constData(),
                                          static_cast<int>(utf8.size()), &prepared, nullptr);
    Statement statement(prepared, &sqlite3_finalize);
    if (result != SQLITE_OK)
        throw errors::statementFailed(file, engineError(connection, result));
    return statement;
}

void checkDone(sqlite3* connection, int result, const QString& file) {
    if (result != SQLITE_DONE)
        throw errors::statementFailed(file, engineError(connection, result));
}

// A column's name and value as Qt Sql gives them, so that rows read here and rows read
// through Qt Sql compare equal: a name without quotes and qualifier, a null as a null text.
QString columnName(sqlite3_stmt* statement, int column) {
    QString name = QString::fromUtf8(sqlite3_column_name(statement, column)).remove(u'"');
    return name.mid(name.lastIndexOf(u'.') + 1);
}

QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                              sqlite3_column_bytes(statement, column)));
    }
}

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

} // namespace

QList<qint64> readRowIds(const QSqlDatabase& database, const TableSource& source,
                         const QString& file) {
    sqlite3* connection = engineOf(database);
    const Statement statement = prepare(connection, source.idStatement, file);
    QList<qint64> ids;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
        ids.append(sqlite3_column_int64(statement.get(), 0));
    checkDone(connection, result, file);
    return ids;
}

RowsById readRowsById(const QSqlDatabase& database, const QString& table,
                      const QStringList& columns, const QList<qint64>& ids, const QString& file) {
    sqlite3* connection = engineOf(database);
    const Statement statement = prepare(
        connection,
        QStringLiteral("SELECT rowid, ") + columnList(columns) + QStringLiteral(" FROM ") +
            quoteIdentifier(table) + QStringLiteral(" WHERE rowid IN (") + idList(ids) + u')',
        file);
    RowsById rows;
    const int count = sqlite3_column_count(statement.get());
    for (int i = 1; i < count; ++i)
        rows.fieldNames.append(columnName(statement.get(), i));
    rows.values.reserve(ids.size());
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(count - 1);
        for (int i = 1; i < count; ++i)
            values.append(columnValue(statement.get(), i));
        rows.values.insert(sqlite3_column_int64(statement.get(), 0), std::move(values));
    }
    checkDone(connection, result, file);
    return rows;
}

} // namespace kovaconf::database
