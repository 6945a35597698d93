/*
 * Creates demo databases at Windows-style paths for the database tests and runs a single SQL
 * statement on such a file, returning its rows. Paths go through toNativePath before the disk is
 * touched. Each runSql call opens its own named SQLite connection with the Italian collation
 * registered, and removes that connection once the query objects are gone.
 */
#include "DatabaseFixture.h"

#include "database/ItalianCollation.h"
#include "platform/WindowsPath.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kovaconf::testing {

QString DatabaseFixture::createDatabase(demo::DemoDatabase which, demo::DemoRows rows,
                                        const QString& directory) {
    // The path is built with a backslash in Windows form and returned that way. Only the directory
    // creation and the database file use the native path.
    const QString file = directory + u'\\' + demo::demoDatabaseFileName(which);
    const QString native = platform::toNativePath(file);
    QDir().mkpath(QFileInfo(native).absolutePath());
    demo::createDemoDatabase(which, native, rows);
    return file;
}

QList<QVariantList> runSql(const QString& windowsFile, const QString& statement,
                           const QVariantList& values) {
    // Numbers connections fixture-1, fixture-2 and so on, so calls never reuse a connection name.
    static int counter = 0;
    const QString name = QStringLiteral("fixture-") + QString::number(++counter);
    QList<QVariantList> rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(platform::toNativePath(windowsFile));
        EXPECT_TRUE(database.open());
        EXPECT_TRUE(database::registerItalianCollation(database));
        QSqlQuery query(database);
        query.prepare(statement);
        // Values are bound positionally, in the order given.
        for (const QVariant& value : values)
            query.addBindValue(value);
        // A failing statement is reported with the driver's error text, and whatever rows are
        // readable are still returned.
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i));
            rows.append(row);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace kovaconf::testing
