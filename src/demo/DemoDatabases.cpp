/*
 * Creates a demo SQLite database on its own named connection. build opens the file, registers the
 * collation, relaxes durability, runs that database's embedded schema inside one transaction and,
 * for reference rows, loads each listed CSV into its table. createDemoDatabase refuses an existing
 * file; on any failure it closes and removes the connection and deletes the partial file before
 * rethrowing. The schema resource is named after the database's file name.
 */
#include "DemoDatabases.h"

#include "DemoData.h"
#include "database/DatabaseErrors.h"
#include "database/ItalianCollation.h"
#include "database/SqlText.h"
#include "platform/KovaError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <span>

namespace kovaconf::demo {

namespace {

// Pairs a table name with the CSV resource that fills it; the char16_t literals keep the arrays
// below constexpr.
struct TableData {
    const char16_t* table;
    const char16_t* csv;
};

constexpr TableData comuniTables[] = {{u"tabella_prv", u"province.csv"},
                                      {u"tabella_bol", u"tabella_bol.csv"}};
constexpr TableData praticheTables[] = {{u"BOLLO_VIRTUALE", u"bollo_virtuale.csv"},
                                        {u"TAB_ORIGINE_BIL", u"origine_bil.csv"}};
constexpr TableData anagraficoTables[] = {{u"TAB_COMUNI", u"comuni.csv"}};

std::span<const TableData> tablesOf(DemoDatabase database) {
    switch (database) {
    case DemoDatabase::Comuni:
        return comuniTables;
    case DemoDatabase::Pratiche:
        return praticheTables;
    case DemoDatabase::Anagrafico:
        return anagraficoTables;
    }
    // Reached only for a value outside the enum: the span is empty, so no table is filled.
    return {};
}

KovaError creationFailed(const QString& nativeFile, const QString& reason) {
    return KovaError(errors::PathFileAccessError,
                     QStringLiteral("Impossibile creare il database dimostrativo '") + nativeFile +
                         QStringLiteral("': ") + reason + u'.');
}

void execute(QSqlQuery& query, const QString& nativeFile) {
    if (!query.exec())
        throw creationFailed(nativeFile, database::errors::engineReason(query.lastError()));
}

void fillTable(QSqlDatabase& database, const TableData& data, const QString& nativeFile) {
    const CsvTable table = demoCsv(QString::fromUtf16(data.csv));
    QStringList columns;
    QStringList placeholders;
    // Column names come from the CSV header and every value is bound as text, which leaves the
    // schema's column affinities to convert numbers.
    for (const QString& column : table.header) {
        columns.append(database::quoteIdentifier(column));
        placeholders.append(QStringLiteral("?"));
    }
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO ") +
                   database::quoteIdentifier(QString::fromUtf16(data.table)) +
                   QStringLiteral(" (") + columns.join(u',') + QStringLiteral(") VALUES (") +
                   placeholders.join(u',') + u')');
    // The same prepared statement is reused for every row, with all columns rebound each time.
    for (const QStringList& row : table.rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            insert.bindValue(static_cast<int>(i), row.at(i));
        execute(insert, nativeFile);
    }
}

void build(QSqlDatabase& database, DemoDatabase which, const QString& nativeFile, DemoRows rows) {
    if (!database.open())
        throw creationFailed(nativeFile, database::errors::engineReason(database.lastError()));
    if (!database::registerItalianCollation(database))
        throw creationFailed(nativeFile, QStringLiteral("Ordinamento dei nomi non disponibile"));
    // A file that fails half-way is removed, so the build need not wait for the disk.
    QSqlQuery pragma(database);
    for (const QString& statement : {QStringLiteral("PRAGMA synchronous = OFF"),
                                     QStringLiteral("PRAGMA journal_mode = MEMORY")}) {
        pragma.prepare(statement);
        execute(pragma, nativeFile);
        pragma.finish();
    }
    if (!database.transaction())
        throw creationFailed(nativeFile, database::errors::engineReason(database.lastError()));
    QSqlQuery query(database);
    // The schema resource follows the file name: PRABIL.MDB gives "schema/PRABIL.sql".
    for (const QString& statement :
         demoSchema(QStringLiteral("schema/") + QFileInfo(demoDatabaseFileName(which)).baseName() +
                    QStringLiteral(".sql"))) {
        query.prepare(statement);
        execute(query, nativeFile);
    }
    // With DemoRows::None the tables exist but stay empty.
    if (rows == DemoRows::Reference) {
        for (const TableData& data : tablesOf(which))
            fillTable(database, data, nativeFile);
    }
    if (!database.commit())
        throw creationFailed(nativeFile, database::errors::engineReason(database.lastError()));
}

} // namespace

QString demoDatabaseFileName(DemoDatabase database) {
    switch (database) {
    case DemoDatabase::Comuni:
        return QStringLiteral("FEDRALKP.MDB");
    case DemoDatabase::Pratiche:
        return QStringLiteral("PRABIL.MDB");
    case DemoDatabase::Anagrafico:
        return QStringLiteral("ANATELBIL.MDB");
    }
    return {};
}

void createDemoDatabase(DemoDatabase which, const QString& nativeFile, DemoRows rows) {
    // The cleanup below deletes nativeFile, so an existing file is refused before anything is
    // opened.
    if (QFileInfo::exists(nativeFile))
        throw creationFailed(nativeFile, QStringLiteral("Il file esiste già"));
    static std::atomic<quint64> counter{0};
    const QString name = QStringLiteral("kovaconf-demo-") + QString::number(++counter);
    {
        // The handle lives only in this block, so no copy of it remains when removeDatabase runs
        // after the block.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(nativeFile);
        try {
            build(database, which, nativeFile, rows);
        } catch (...) {
            database.close();
            // The handle is dropped before removeDatabase so the connection is no longer in use,
            // and only then is the file deleted.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(nativeFile);
            throw;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace kovaconf::demo
