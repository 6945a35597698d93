// The fixture of the converter tests: a temporary folder, the real Jet files of
// tests/fixtures/jet copied into it, and direct SQL on the SQLite result.
#pragma once

#include "database/jet/JetImport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kovaconf::testing {

// Records what a conversion reports.
class RecordingObserver : public database::jet::ImportObserver {
public:
    void tableStarted(const QString& name, qint64 rows) override;
    void rowsCopied(qint64 rows) override;

    QStringList tables;
    QList<qint64> announcedRows;
    qint64 lastRowsCopied = -1;
};

class JetFixture : public ::testing::Test {
protected:
    // Copies a fixture file into the temporary folder under `name` (the fixture's own name
    // when empty) and returns the copy's path.
    QString copyFixture(const QString& fixture, const QString& name = {});
    static QByteArray fixtureBytes(const QString& fixture);
    QString path(const QString& name) const;

    // The rows a statement yields on an SQLite file, through a connection of its own (with
    // the names' collation).
    static QList<QVariantList> sql(const QString& file, const QString& statement);
    // The files of the temporary folder, hidden ones included, sorted.
    QStringList folderEntries() const;

    QTemporaryDir folder;
    RecordingObserver observer;
};

} // namespace kovaconf::testing
