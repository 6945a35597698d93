#include "JetFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kovaconf::testing {

void RecordingObserver::tableStarted(const QString& name, qint64 rows) {
    tables.append(name);
    announcedRows.append(rows);
}

void RecordingObserver::rowsCopied(qint64 rows) {
    lastRowsCopied = rows;
}

QString JetFixture::copyFixture(const QString& fixture, const QString& name) {
    const QString target = path(name.isEmpty() ? fixture : name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(QStringLiteral(KOVACONF_JET_FIXTURES "/") + fixture, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
    return target;
}

QByteArray JetFixture::fixtureBytes(const QString& fixture) {
    QFile file(QStringLiteral(KOVACONF_JET_FIXTURES "/") + fixture);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QString JetFixture::path(const QString& name) const {
    return folder.filePath(name);
}

QList<QVariantList> JetFixture::sql(const QString& file, const QString& statement) {
    const QString connection = QStringLiteral("jet-test-sql");
    QList<QVariantList> rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(file);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i));
            rows.append(row);
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

QStringList JetFixture::folderEntries() const {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace kovaconf::testing
