/*
 * Backs the converter tests. Fixture files are copied from the KOVACONF_JET_FIXTURES directory
 * into the test's temporary folder, or read back as bytes for comparison. The observer records
 * every table announced and the last row count reported.
 */
#include "JetFixture.h"

#include "DatabaseFixture.h"

#include <QDir>
#include <QFile>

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
    // QFile::copy will not replace an existing file, so an earlier copy under the same name is
    // removed first.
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
    return runSql(file, statement);
}

QStringList JetFixture::folderEntries() const {
    // Hidden files are listed too, so a dot-named leftover counts.
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace kovaconf::testing
