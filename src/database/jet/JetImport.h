// Copies every user table of a Jet file, with its rows, keys and indexes, into a new SQLite
// database: the reading and writing half of a conversion, without the file swap.
#pragma once

#include <QList>
#include <QString>

namespace kovaconf::database::jet {

struct TableCount {
    QString name;
    // The rows the Jet table definition records.
    qint64 rows = 0;
};

class ImportObserver {
public:
    virtual ~ImportObserver() = default;
    virtual void tableStarted(const QString& name, qint64 rows) = 0;
    // Rows of the current table copied so far.
    virtual void rowsCopied(qint64 rows) = 0;
};

// Throws KovaError; the SQLite file is then incomplete and for the caller to remove.
QList<TableCount> importJetFile(const QString& jetPath, const QString& sqlitePath,
                                ImportObserver& observer);

} // namespace kovaconf::database::jet
