#include "DataControl.h"

#include "DatabaseErrors.h"
#include "FieldNames.h"
#include "FindCriterion.h"
#include "SqlText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kovaconf::database {

DataControl::DataControl(QObject* parent)
    : QObject(parent) {}

DataControl::~DataControl() = default;

void DataControl::setConnectionString(const QString& text) {
    m_connectionString = text;
    m_connection.close();
}

void DataControl::setCommandType(int commandType) {
    if (commandType != adCmdText)
        throw errors::invalidArgument(QStringLiteral("tipo di comando ") +
                                      QString::number(commandType));
}

void DataControl::setRecordSource(const QString& statement) {
    m_recordSource = statement;
}

const Connection& DataControl::openConnection() {
    if (m_connection.isOpen())
        return m_connection;
    m_connection.setConnectionString(m_connectionString);
    m_connection.setMode(adModeReadWrite);
    m_connection.open();
    return m_connection;
}

void DataControl::refresh() {
    const TableSource source = parseRecordSource(m_recordSource);
    const Connection& connection = openConnection();
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(source.rowIdStatement))
        throw errors::statementFailed(dataSource(), query.lastError());
    const QStringList names = database::fieldNames(query.record(), 1);
    // A reference table holds thousands of rows: each row's values are built in place once.
    QList<Row> rows;
    while (query.next()) {
        Row row{query.value(0).toLongLong(), {}};
        row.values.reserve(names.size());
        for (int i = 1; i <= names.size(); ++i)
            row.values.append(query.value(i));
        rows.append(std::move(row));
    }
    if (query.lastError().isValid())
        throw errors::statementFailed(dataSource(), query.lastError());

    m_editMode = EditMode::None;
    Q_EMIT aboutToReload();
    m_source = source;
    m_fieldNames = names;
    m_rows = std::move(rows);
    m_current = -1;
    Q_EMIT reloaded();
    moveTo(m_rows.isEmpty() ? -1 : 0);
}

QVariant DataControl::value(int row, int column) const {
    return m_rows.at(row).values.at(column);
}

void DataControl::setCurrentRow(int row) {
    if (row < 0 || row >= recordCount())
        throw errors::invalidArgument(QStringLiteral("riga ") + QString::number(row));
    m_editMode = EditMode::None;
    if (row != m_current)
        moveTo(row);
}

QVariant DataControl::field(const QString& name) const {
    const int index = fieldIndex(m_fieldNames, name);
    if (m_editMode != EditMode::None)
        return m_buffer.at(index);
    if (eof())
        throw errors::noCurrentRecord();
    return m_rows.at(m_current).values.at(index);
}

void DataControl::addNew() {
    if (!m_connection.isOpen())
        throw errors::connectionClosed();
    m_buffer = QVariantList(m_fieldNames.size());
    m_assigned = QList<bool>(m_fieldNames.size(), false);
    m_editMode = EditMode::Adding;
}

void DataControl::setField(const QString& name, const QVariant& value) {
    const int index = fieldIndex(m_fieldNames, name);
    if (m_editMode == EditMode::None) {
        if (eof())
            throw errors::noCurrentRecord();
        m_buffer = m_rows.at(m_current).values;
        m_assigned = QList<bool>(m_fieldNames.size(), false);
        m_editMode = EditMode::Editing;
    }
    m_buffer[index] = value;
    m_assigned[index] = true;
}

void DataControl::update() {
    switch (m_editMode) {
    case EditMode::None:
        return;
    case EditMode::Adding:
        insertNew();
        return;
    case EditMode::Editing:
        updateCurrent();
        return;
    }
}

void DataControl::insertNew() {
    QStringList columns;
    QStringList placeholders;
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (!m_assigned.at(i))
            continue;
        columns.append(quoteIdentifier(m_fieldNames.at(i)));
        placeholders.append(QStringLiteral("?"));
    }
    const QString table = quoteIdentifier(m_source.table);
    QSqlQuery query(m_connection.database());
    const QString values = columns.isEmpty()
                               ? QStringLiteral(" DEFAULT VALUES")
                               : QStringLiteral(" (") + columns.join(u',') +
                                     QStringLiteral(") VALUES (") + placeholders.join(u',') + u')';
    query.prepare(QStringLiteral("INSERT INTO ") + table + values);
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_assigned.at(i))
            query.addBindValue(m_buffer.at(i));
    }
    if (!query.exec())
        throw errors::statementFailed(dataSource(), query.lastError());
    const Row row = readRow(query.lastInsertId().toLongLong());
    m_editMode = EditMode::None;
    const int position = recordCount();
    Q_EMIT rowAboutToBeInserted(position);
    m_rows.append(row);
    Q_EMIT rowInserted(position);
    moveTo(position);
}

void DataControl::updateCurrent() {
    QStringList assignments;
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_assigned.at(i))
            assignments.append(quoteIdentifier(m_fieldNames.at(i)) + QStringLiteral(" = ?"));
    }
    if (assignments.isEmpty()) {
        m_editMode = EditMode::None;
        return;
    }
    const qint64 id = m_rows.at(m_current).id;
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("UPDATE ") + quoteIdentifier(m_source.table) +
                  QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE rowid = ?"));
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_assigned.at(i))
            query.addBindValue(m_buffer.at(i));
    }
    query.addBindValue(id);
    if (!query.exec())
        throw errors::statementFailed(dataSource(), query.lastError());
    if (query.numRowsAffected() == 0)
        throw errors::recordNotFound(dataSource());
    m_rows[m_current] = readRow(id);
    m_editMode = EditMode::None;
    Q_EMIT rowChanged(m_current);
}

void DataControl::deleteCurrent() {
    if (eof())
        throw errors::noCurrentRecord();
    m_editMode = EditMode::None;
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("DELETE FROM ") + quoteIdentifier(m_source.table) +
                  QStringLiteral(" WHERE rowid = ?"));
    query.addBindValue(m_rows.at(m_current).id);
    if (!query.exec())
        throw errors::statementFailed(dataSource(), query.lastError());
    if (query.numRowsAffected() == 0)
        throw errors::recordNotFound(dataSource());
    const int removed = m_current;
    Q_EMIT rowAboutToBeRemoved(removed);
    m_rows.removeAt(removed);
    Q_EMIT rowRemoved(removed);
    moveTo(std::min(removed, recordCount() - 1));
}

void DataControl::find(const QString& criterion) {
    const FindCriterion parsed = parseFindCriterion(criterion);
    const int column = fieldIndex(m_fieldNames, parsed.column);
    m_editMode = EditMode::None;
    // The rows as the last refresh read them, compared as the original engine's "like"
    // does: without regard to case, accented capitals included.
    const int first = eof() ? recordCount() : m_current;
    for (int row = first; row < recordCount(); ++row) {
        if (m_rows.at(row).values.at(column).toString().startsWith(parsed.prefix,
                                                                   Qt::CaseInsensitive)) {
            moveTo(row);
            return;
        }
    }
    moveTo(-1);
}

void DataControl::moveTo(int row) {
    m_current = row;
    Q_EMIT currentRowChanged(row);
}

DataControl::Row DataControl::readRow(qint64 id) const {
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("SELECT * FROM ") + quoteIdentifier(m_source.table) +
                  QStringLiteral(" WHERE rowid = ?"));
    query.addBindValue(id);
    if (!query.exec())
        throw errors::statementFailed(dataSource(), query.lastError());
    if (!query.next())
        throw errors::recordNotFound(dataSource());
    Row row{id, {}};
    for (int i = 0; i < m_fieldNames.size(); ++i)
        row.values.append(query.value(i));
    return row;
}

} // namespace kovaconf::database
