/*
 * Implements the data control: refresh opens or reuses the control's own connection, reads every
 * row id of the record source, and fills values only for the first screenful. Further rows are
 * filled a block at a time when rowValues first asks for them. setField and addNew collect an edit
 * in m_buffer and m_assigned, and update writes only the assigned fields by rowid. Each change to
 * m_rows is wrapped in a pair of before and after signals, followed by moveTo, so that views can
 * follow the recordset.
 */
#include "DataControl.h"

#include "DatabaseErrors.h"
#include "FieldNames.h"
#include "FindCriterion.h"
#include "SqlText.h"
#include "TableRows.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kovaconf::database {

namespace {

// Rows a refresh reads: what a grid of the dialog shows at once. The rest are read when
// first asked for, a block at a time, few enough that a block costs little next to a
// repaint of the grid.
constexpr int firstScreenful = 32;
constexpr int rowBlockSize = 128;

} // namespace

DataControl::DataControl(QObject* parent)
    : QObject(parent) {}

DataControl::~DataControl() = default;

void DataControl::setConnectionString(const QString& text) {
    m_connectionString = text;
    // The flag makes openConnection reopen even while the old connection is still open.
    m_connectionStringChanged = true;
}

void DataControl::setCommandType(int commandType) {
    // The accepted type is not stored. Any other value throws, and the statement is always treated
    // as text.
    if (commandType != adCmdText)
        throw errors::invalidArgument(QStringLiteral("tipo di comando ") +
                                      QString::number(commandType));
}

void DataControl::setRecordSource(const QString& statement) {
    m_recordSource = statement;
}

const Connection& DataControl::openConnection() {
    if (m_connection.isOpen() && !m_connectionStringChanged)
        return m_connection;
    // Closes the old connection before it takes the new connection string and mode.
    m_connection.close();
    m_connectionStringChanged = false;
    m_connection.setConnectionString(m_connectionString);
    m_connection.setMode(adModeReadWrite);
    m_connection.open();
    return m_connection;
}

void DataControl::refresh() {
    // The record source is parsed first, so an unsupported statement throws before the connection
    // or the rows are touched.
    const TableSource source = parseRecordSource(m_recordSource);
    const Connection& connection = openConnection();
    const QList<qint64> ids = readRowIds(connection.database(), source, dataSource());
    // mid clamps, so a result with fewer than 32 ids reads them all.
    const QList<qint64> firstIds = ids.mid(0, firstScreenful);
    // Every field of the first rows: their names are the recordset's.
    RowsById first = readRowsById(connection.database(), source.table, {}, firstIds, dataSource());
    QList<Row> rows;
    rows.reserve(ids.size());
    // Every row starts with empty values, which rowValues takes to mean "not read yet".
    for (qint64 id : ids)
        rows.append(Row{id, {}});
    // A row deleted by another user in the meantime shows null values.
    for (int i = 0; i < firstIds.size(); ++i)
        rows[i].values =
            first.values.value(firstIds.at(i), QVariantList(first.fieldNames.size(), QVariant()));

    // The state changes only after every read above has succeeded, so a throwing refresh leaves
    // the old rows and their current row in place.
    m_editMode = EditMode::None;
    Q_EMIT aboutToReload();
    m_source = source;
    m_fieldNames = first.fieldNames;
    m_rows = std::move(rows);
    // Set before reloaded is emitted, so a view never sees a current row index from the old rows.
    m_current = -1;
    Q_EMIT reloaded();
    moveTo(m_rows.isEmpty() ? -1 : 0);
}

QVariant DataControl::value(int row, int column) const {
    return rowValues(row).at(column);
}

const QVariantList& DataControl::rowValues(int row) const {
    // Reading may fill rows through the mutable m_rows even from a const call.
    if (m_rows.at(row).values.isEmpty())
        readBlockOf(row);
    return m_rows.at(row).values;
}

// Reads the rows of the block around `row` that are not read yet. Rows that cannot be read
// keep null values until the next refresh, so that a failing database is reported once
// rather than at every repaint of the grid.
void DataControl::readBlockOf(int row) const {
    // The block is aligned to rowBlockSize. For row 300, 300 % 128 = 44, so the block covers rows
    // 256 to 383, cut at recordCount().
    const int first = row - row % rowBlockSize;
    const int last = std::min(first + rowBlockSize, recordCount());
    QList<int> unread;
    QList<qint64> ids;
    for (int i = first; i < last; ++i) {
        if (m_rows.at(i).values.isEmpty()) {
            unread.append(i);
            ids.append(m_rows.at(i).id);
        }
    }
    RowsById read;
    QString failure;
    // The error is caught so that the rows below still receive values and stop counting as unread;
    // it is reported once through readFailed.
    try {
        read =
            readRowsById(m_connection.database(), m_source.table, m_fieldNames, ids, dataSource());
    } catch (const KovaError& error) {
        failure = error.text();
    }
    const QVariantList nulls(m_fieldNames.size(), QVariant());
    for (int i : unread)
        m_rows[i].values = read.values.value(m_rows.at(i).id, nulls);
    if (!failure.isEmpty())
        Q_EMIT readFailed(failure);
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
    // During an edit the buffer answers. An unassigned field reads as null in a new record and as
    // the row's old value in an edited one.
    if (m_editMode != EditMode::None)
        return m_buffer.at(index);
    if (eof())
        throw errors::noCurrentRecord();
    return rowValues(m_current).at(index);
}

void DataControl::addNew() {
    if (!m_connection.isOpen())
        throw errors::connectionClosed();
    // QVariantList(n) holds n null values, one for each field.
    m_buffer = QVariantList(m_fieldNames.size());
    m_assigned = QList<bool>(m_fieldNames.size(), false);
    m_editMode = EditMode::Adding;
}

void DataControl::setField(const QString& name, const QVariant& value) {
    const int index = fieldIndex(m_fieldNames, name);
    if (m_editMode == EditMode::None) {
        if (eof())
            throw errors::noCurrentRecord();
        // The buffer starts as a copy of the current row, but only the fields assigned afterwards
        // are written.
        m_buffer = rowValues(m_current);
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
    // Only assigned fields become columns. With none assigned, the statement becomes INSERT INTO
    // table DEFAULT VALUES.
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
    // Values are bound in the same order as the columns above, because both loops use the same
    // m_assigned test.
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_assigned.at(i))
            query.addBindValue(m_buffer.at(i));
    }
    if (!query.exec())
        throw errors::statementFailed(dataSource(), query.lastError());
    // The new row is read back by its id, so it holds the values as stored by the engine, defaults
    // included.
    const Row row = readRow(query.lastInsertId().toLongLong());
    m_editMode = EditMode::None;
    // The new row is appended at the end of the rows, whatever order the record source gives.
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
    // An edit that assigned nothing writes no statement and simply ends.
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
    // The rowid is bound last, to match the final placeholder of the WHERE clause.
    query.addBindValue(id);
    if (!query.exec())
        throw errors::statementFailed(dataSource(), query.lastError());
    // No affected row means another connection has already deleted or changed the row.
    if (query.numRowsAffected() == 0)
        throw errors::recordNotFound(dataSource());
    // Re-reading gives the values as stored, not as they were assigned.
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
    // The row that followed now sits at the removed index. Deleting index 2 of 3 rows leaves 2
    // rows and moves to 1; deleting the only row moves to -1.
    moveTo(std::min(removed, recordCount() - 1));
}

void DataControl::find(const QString& criterion) {
    const FindCriterion parsed = parseFindCriterion(criterion);
    const int column = fieldIndex(m_fieldNames, parsed.column);
    m_editMode = EditMode::None;
    // The rows the last refresh found, compared as the original engine's "like" does:
    // without regard to case, accented capitals included.
    const int first = eof() ? recordCount() : m_current;
    // From the end of the records the loop does not run, and find stays at -1. Rows not yet read
    // are read block by block as the search reaches them.
    for (int row = first; row < recordCount(); ++row) {
        if (rowValues(row).at(column).toString().startsWith(parsed.prefix, Qt::CaseInsensitive)) {
            moveTo(row);
            return;
        }
    }
    moveTo(-1);
}

void DataControl::moveTo(int row) {
    m_current = row;
    // The signal is emitted even when the row has not changed; refresh relies on this after
    // setting m_current to -1.
    Q_EMIT currentRowChanged(row);
}

DataControl::Row DataControl::readRow(qint64 id) const {
    RowsById read =
        readRowsById(m_connection.database(), m_source.table, m_fieldNames, {id}, dataSource());
    // The row is missing when it was deleted before it could be read back.
    if (!read.values.contains(id))
        throw errors::recordNotFound(dataSource());
    return Row{id, read.values.take(id)};
}

} // namespace kovaconf::database
