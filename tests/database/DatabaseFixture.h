// The fixture of the database tests: a temporary prefix, demo databases created in it
// on request, and direct SQL on a file that bypasses the code under test.
#pragma once

#include "TempPrefix.h"
#include "demo/DemoDatabases.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

namespace kovaconf::testing {

// Runs one statement on a database file (Windows-shaped) through a connection of its own
// (with the names' collation) and returns the rows it yields.
QList<QVariantList> runSql(const QString& windowsFile, const QString& statement,
                           const QVariantList& values = {});

class DatabaseFixture : public ::testing::Test {
protected:
    // Creates a demo database in a Windows-shaped directory of the prefix and returns
    // the Windows-shaped path of the file.
    QString createDatabase(demo::DemoDatabase which,
                           demo::DemoRows rows = demo::DemoRows::Reference,
                           const QString& directory = QStringLiteral("C:\\DB"));

    static QList<QVariantList> sql(const QString& windowsFile, const QString& statement,
                                   const QVariantList& values = {}) {
        return runSql(windowsFile, statement, values);
    }

    TempPrefix prefix;
};

} // namespace kovaconf::testing
