// A Microsoft Access (Jet 3 / Jet 4) database opened for reading through Debian's libmdb:
// its user tables, each with its definition and its rows as Qt values.
#pragma once

#include "JetSchema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace kovaconf::database::jet {

class JetTableReader;

class JetDatabase {
public:
    // Opens the file read-only; throws KovaError when libmdb cannot read it as a Jet database.
    // A Jet 4 database password is not needed: it guards nothing on disk.
    explicit JetDatabase(const QString& nativePath);
    ~JetDatabase();
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    // The user tables (no system tables, linked tables or queries), in catalog order.
    QStringList tableNames() const;

    // Reads a table's definition; throws KovaError when it cannot be read.
    std::unique_ptr<JetTableReader> openTable(const QString& name) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_path;
};

// The rows of one table, read front to back. Values: null, bool, qint64, double, QString
// (text, memo, dates as ISO text, currency and decimals as exact decimal text), QByteArray.
class JetTableReader {
public:
    struct State;
    explicit JetTableReader(std::unique_ptr<State> state);
    ~JetTableReader();
    JetTableReader(const JetTableReader&) = delete;
    JetTableReader& operator=(const JetTableReader&) = delete;

    const JetTable& definition() const;

    // Fills `row` with the next row's values; false after the last row.
    bool next(QVariantList& row);

private:
    std::unique_ptr<State> m_state;
};

} // namespace kovaconf::database::jet
