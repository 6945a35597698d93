/*
 * Drives one private Qt SQLite connection through a conversion. The constructor opens the file,
 * registers the collation and begins a transaction; beginTable creates a table and prepares its
 * insert; insert runs one row; commit builds the indexes of every recorded table and then commits.
 * Rows go to the table begun last, and commit must come last. Each failure throws copyFailed
 * naming the Jet file.
 */
#include "SqliteCopy.h"

#include "JetErrors.h"
#include "SqliteSchema.h"
#include "database/ItalianCollation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>

namespace kovaconf::database::jet {

namespace {

QString uniqueConnectionName() {
    // A per-process counter gives every instance its own connection name, and being atomic it
    // still yields distinct numbers for copies started on different threads.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("kovaconf-jet-copy-") + QString::number(++counter);
}

} // namespace

SqliteCopy::SqliteCopy(const QString& nativePath, const QString& source)
    : m_connectionName(uniqueConnectionName())
    , m_source(source) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(nativePath);
    if (!database.open() || !registerItalianCollation(database))
        throw errors::copyFailed(m_source, database.lastError());
    // The file is a temporary one until it has been checked and synced: a failure throws it
    // away, so the engine needs neither a journal nor its own syncs.
    execute(QStringLiteral("PRAGMA journal_mode = OFF"));
    execute(QStringLiteral("PRAGMA synchronous = OFF"));
    execute(QStringLiteral("BEGIN"));
    m_insert = QSqlQuery(database);
}

SqliteCopy::~SqliteCopy() {
    // The insert query, and the scoped handle below, are released before removeDatabase, which
    // expects no query or handle still using the connection.
    m_insert = QSqlQuery();
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void SqliteCopy::beginTable(const JetTable& table) {
    execute(createTableStatement(table));
    // The table is kept for commit's index pass, and its lower-cased name is reserved so that no
    // index name generated later can equal it.
    m_tables.append(table);
    m_usedNames.insert(table.name.toLower());
    if (!m_insert.prepare(insertStatement(table)))
        throw errors::copyFailed(m_source, m_insert.lastError());
}

void SqliteCopy::insert(const QVariantList& row) {
    // Values are bound by position, so the row must follow the order of table.columns, as the
    // column-less INSERT expects.
    for (qsizetype i = 0; i < row.size(); ++i)
        m_insert.bindValue(static_cast<int>(i), row.at(i));
    if (!m_insert.exec())
        throw errors::copyFailed(m_source, m_insert.lastError());
}

void SqliteCopy::commit() {
    m_insert = QSqlQuery();
    for (const JetTable& table : m_tables) {
        for (const QString& statement : createIndexStatements(table, m_usedNames))
            execute(statement);
    }
    execute(QStringLiteral("COMMIT"));
}

void SqliteCopy::execute(const QString& statement) {
    // A fresh query on the named connection, so statements run here leave m_insert's prepared
    // statement untouched.
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(statement))
        throw errors::copyFailed(m_source, query.lastError());
}

} // namespace kovaconf::database::jet
