// The SQLite database a conversion writes: tables created from their Jet definitions, rows
// inserted with bound values, indexes built after the rows, all in one transaction.
#pragma once

#include "JetSchema.h"

#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace kovaconf::database::jet {

class SqliteCopy {
public:
    // Opens (creating when missing) the database at `nativePath`; `source` names the Jet file
    // in messages. Throws KovaError.
    SqliteCopy(const QString& nativePath, const QString& source);
    ~SqliteCopy();
    SqliteCopy(const SqliteCopy&) = delete;
    SqliteCopy& operator=(const SqliteCopy&) = delete;

    // Creates the table; the rows that follow go into it.
    void beginTable(const JetTable& table);
    void insert(const QVariantList& row);
    // Builds the indexes of every table begun, then commits.
    void commit();

private:
    void execute(const QString& statement);

    QString m_connectionName;
    QString m_source;
    QSqlQuery m_insert;
    QList<JetTable> m_tables;
    QSet<QString> m_usedNames;
};

} // namespace kovaconf::database::jet
