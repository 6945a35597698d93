// The reference data embedded in the program: the tables of the demo databases
// (CSV), their schemas (SQL) and the demo QUARO.INI, read from the Qt resources.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kovaconf::demo {

struct CsvTable {
    QStringList header;
    QList<QStringList> rows;
};

// The bytes of an embedded file of data/ ("QUARO.INI", "schema/PRABIL.sql").
QByteArray demoResource(const QString& name);

// An embedded CSV file (UTF-8, header row, comma-separated, no quoting).
CsvTable demoCsv(const QString& name);

// The statements of an embedded schema file, comments removed.
QStringList demoSchema(const QString& name);

} // namespace kovaconf::demo
