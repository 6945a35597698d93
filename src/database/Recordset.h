// A forward-only recordset: one statement run on an open connection, read from the
// first row to the last (end-of-records, move-next, fields by name).
#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace kovaconf::database {

class Connection;

class Recordset {
public:
    // Runs `source` on the connection and stands on the first row. Throws KovaError,
    // naming the database file, when the statement fails.
    Recordset(const Connection& connection, const QString& source);

    bool eof() const { return m_eof; }
    void moveNext();

    // The value of a field of the current row, the name compared without regard to
    // case; throws KovaError at the end of the records or for an unknown name.
    QVariant field(const QString& name) const;

    // The same as text; a null value gives the empty text.
    QString text(const QString& name) const;

private:
    void advance();

    QSqlQuery m_query;
    QString m_dataSource;
    QStringList m_fieldNames;
    bool m_eof = true;
};

} // namespace kovaconf::database
