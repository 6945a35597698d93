/*
 * Copies each user table of a Jet file, in catalog order, into a new SQLite file through
 * SqliteCopy. It commits once after the last table and returns each table's name with its
 * definition's row count.
 */
#include "JetImport.h"

#include "JetDatabase.h"
#include "SqliteCopy.h"

namespace kovaconf::database::jet {

namespace {

// How many rows go between two progress reports.
constexpr qint64 ReportEvery = 500;

// Reports every 500 rows and once more with the total: 1200 rows report 500, 1000 and 1200, and an
// empty table reports 0.
void copyRows(JetTableReader& reader, SqliteCopy& copy, ImportObserver& observer) {
    QVariantList row;
    qint64 copied = 0;
    while (reader.next(row)) {
        copy.insert(row);
        if (++copied % ReportEvery == 0)
            observer.rowsCopied(copied);
    }
    observer.rowsCopied(copied);
}

} // namespace

QList<TableCount> importJetFile(const QString& jetPath, const QString& sqlitePath,
                                ImportObserver& observer) {
    const JetDatabase source(jetPath);
    SqliteCopy copy(sqlitePath, jetPath);
    QList<TableCount> counts;
    for (const QString& name : source.tableNames()) {
        const auto reader = source.openTable(name);
        const JetTable& table = reader->definition();
        observer.tableStarted(name, table.rowCount);
        copy.beginTable(table);
        copyRows(*reader, copy, observer);
        counts.append({name, table.rowCount});
    }
    copy.commit();
    return counts;
}

} // namespace kovaconf::database::jet
