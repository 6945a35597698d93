/*
 * Opens a separate SQLite connection under a fresh name and begins an exclusive transaction on the
 * file; the destructor rolls it back, closes the connection and unregisters its name.
 */
#include "WriteLock.h"

#include "platform/WindowsPath.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace kovaconf::testing {

WriteLock::WriteLock(const QString& windowsFile) {
    static int counter = 0;
    // The counter makes names such as write-lock-1 and write-lock-2 distinct, so two locks can be
    // alive at once.
    m_name = QStringLiteral("write-lock-") + QString::number(++counter);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    database.setDatabaseName(platform::toNativePath(windowsFile));
    EXPECT_TRUE(database.open());
    QSqlQuery query(database);
    EXPECT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        << query.lastError().text().toStdString();
}

WriteLock::~WriteLock() {
    {
        QSqlDatabase database = QSqlDatabase::database(m_name, false);
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        database.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace kovaconf::testing
