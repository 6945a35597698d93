/*
 * Runs one statement forward-only and keeps the current row in the query itself. The constructor
 * and moveNext both go through advance, which sets the end flag and turns a failed read into an
 * exception naming the data source.
 */
#include "Recordset.h"

#include "Connection.h"
#include "DatabaseErrors.h"
#include "FieldNames.h"

#include <QSqlError>
#include <QSqlRecord>

namespace kovaconf::database {

Recordset::Recordset(const Connection& connection, const QString& source)
    : m_query(connection.database())
    , m_dataSource(connection.dataSource()) {
    m_query.setForwardOnly(true);
    if (!m_query.exec(source))
        throw errors::statementFailed(m_dataSource, m_query.lastError());
    // The field names are taken once, before the first row, and field() resolves every name
    // against this list.
    m_fieldNames = database::fieldNames(m_query.record());
    advance();
}

void Recordset::moveNext() {
    if (m_eof)
        throw errors::noCurrentRecord();
    advance();
}

QVariant Recordset::field(const QString& name) const {
    // The name is resolved before the end-of-records check.
    const int index = fieldIndex(m_fieldNames, name);
    if (m_eof)
        throw errors::noCurrentRecord();
    return m_query.value(index);
}

QString Recordset::text(const QString& name) const {
    return field(name).toString();
}

void Recordset::advance() {
    m_eof = !m_query.next();
    // next() also returns false when reading fails, so only a valid last error tells a failed read
    // apart from the normal end of the rows.
    if (m_eof && m_query.lastError().isValid())
        throw errors::statementFailed(m_dataSource, m_query.lastError());
}

} // namespace kovaconf::database
