/*
 * Converts a Jet file to SQLite in place. convertJetFile returns early for a file that is already
 * SQLite and refuses when another file holds the kept name. Otherwise it imports into a locked
 * Temporary beside the original through importInChild, verifies it with checkCopy, gives it the
 * original's permissions and flushes it in finishCopy, and hands it to swapIn. Temporary removes
 * its file unless swapIn marked it renamed, so a throw at any step before the final rename leaves
 * the original in place and no temporary behind.
 */
#include "JetConverter.h"

#include "IsolatedImport.h"
#include "JetErrors.h"
#include "SqliteSchema.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseFile.h"
#include "database/ItalianCollation.h"
#include "platform/TemporaryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovaconf::database::jet {

namespace {

QByteArray encodedPath(const QString& path) {
    return QFile::encodeName(path);
}

// True only when both paths stat and share device and inode, so a hard link counts as the same
// file; a failed stat on either path counts as different.
bool sameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(encodedPath(first).constData(), &a) == 0 &&
           ::stat(encodedPath(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// lstat makes a dangling symbolic link count as existing; since sameFile fails on it,
// convertJetFile then refuses rather than replacing it.
bool exists(const QString& path) {
    struct stat info {};
    return ::lstat(encodedPath(path).constData(), &info) == 0;
}

// The temporary file of a conversion: locked while it lives, removed unless renamed.
class Temporary {
public:
    Temporary(const QString& folder, const QString& name) {
        platform::removeStaleTemporaries(folder, name);
        m_descriptor = platform::createLockedTemporary(folder, name, m_path);
        if (m_descriptor < 0)
            throw errors::temporaryRefused(folder, errno);
    }
    // Unlinks before closing, so the lock is held until the file is gone; after markRenamed the
    // temporary name no longer holds this file and nothing is unlinked.
    ~Temporary() {
        if (!m_renamed)
            ::unlink(m_path.constData());
        ::close(m_descriptor);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    QString path() const { return QFile::decodeName(m_path); }
    int descriptor() const { return m_descriptor; }
    void markRenamed() { m_renamed = true; }

private:
    QByteArray m_path;
    int m_descriptor = -1;
    bool m_renamed = false;
};

// A read-only connection to the copy, closed and forgotten when it goes.
class CheckConnection {
public:
    explicit CheckConnection(const QString& path) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open())
            registerItalianCollation(database);
    }
    // Closes through a handle fetched without reopening, then drops the name; in checkCopy the
    // query is declared after the connection, so it is destroyed first and no longer uses the
    // connection when removeDatabase runs.
    ~CheckConnection() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    CheckConnection(const CheckConnection&) = delete;
    CheckConnection& operator=(const CheckConnection&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    const QString m_name = QStringLiteral("kovaconf-jet-check");
};

// Proves the copy whole: the engine's own check, then the rows of every table against the
// counts of the source.
void checkCopy(const QString& copyPath, const QString& source, const QList<TableCount>& tables) {
    const CheckConnection connection(copyPath);
    if (!connection.database().isOpen())
        throw errors::copyFailed(source, connection.database().lastError());
    QSqlQuery query(connection.database());
    // quick_check answers a single 'ok' row for a sound file; otherwise the first row's text
    // becomes the error.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        throw errors::copyFailed(source, query.lastError());
    if (query.value(0).toString() != QLatin1String("ok"))
        throw errors::copyFailed(source,
                                 QSqlError(query.value(0).toString(), {}, QSqlError::UnknownError));
    // Counts are compared with the Jet definitions: a definition of 1200 rows with 1199 in the
    // copy throws rowCountDiffers(source, name, 1199, 1200).
    for (const TableCount& table : tables) {
        if (!query.exec(QStringLiteral("SELECT count(*) FROM ") + quotedIdentifier(table.name)) ||
            !query.next())
            throw errors::copyFailed(source, query.lastError());
        const qint64 copied = query.value(0).toLongLong();
        if (copied != table.rows)
            throw errors::rowCountDiffers(source, table.name, copied, table.rows);
    }
}

// The copy takes the original's permissions (and its owner, where the system allows).
void finishCopy(const Temporary& temporary, const QString& original) {
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    // Failures of fchmod and fchown are ignored, since changing owner often needs privileges. Only
    // fsync must succeed, so the data is on disk before the rename makes it the original.
    struct stat info {};
    if (::stat(encodedPath(original).constData(), &info) == 0) {
        ::fchmod(temporary.descriptor(), info.st_mode & 07777);
        [[maybe_unused]] const int ignored =
            ::fchown(temporary.descriptor(), info.st_uid, info.st_gid);
    }
    if (::fsync(temporary.descriptor()) != 0)
        throw errors::replaceFailed(original, errno);
}

// Makes the renames of swapIn durable; a folder that cannot be opened is skipped.
void syncFolder(const QString& folder) {
    const int descriptor = ::open(encodedPath(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Keeps the original under `kept` and puts the copy in its place. A hard link keeps it
// without ever moving it; where the file system has none, it is renamed, and renamed back
// should the copy fail to take its place.
void swapIn(Temporary& temporary, const QString& original, const QString& kept) {
    const QByteArray originalName = encodedPath(original);
    const QByteArray keptName = encodedPath(kept);
    const QByteArray copyName = encodedPath(temporary.path());
    bool linked = ::link(originalName.constData(), keptName.constData()) == 0;
    // EEXIST counts as linked when the kept name is already a link to the original, the one case
    // convertJetFile lets through.
    if (!linked && errno == EEXIST && sameFile(original, kept))
        linked = true;
    if (!linked) {
        if (::rename(originalName.constData(), keptName.constData()) != 0)
            throw errors::replaceFailed(original, errno);
    }
    // Renaming the copy over the original is atomic. On failure a link is dropped, because the
    // original never moved, or a moved original is renamed back. errno is saved first because
    // those calls may change it.
    if (::rename(copyName.constData(), originalName.constData()) != 0) {
        const int error = errno;
        if (linked)
            ::unlink(keptName.constData());
        else
            ::rename(keptName.constData(), originalName.constData());
        throw errors::replaceFailed(original, error);
    }
    temporary.markRenamed();
}

ConversionResult alreadySqlite(const QString& nativePath) {
    ConversionResult result;
    result.outcome = exists(keptOriginalPath(nativePath)) ? ConversionOutcome::AlreadyConverted
                                                          : ConversionOutcome::AlreadySqlite;
    return result;
}

void checkIsJet(const QString& nativePath) {
    switch (inspectDatabaseFile(nativePath)) {
    case DatabaseFileKind::Missing:
        throw database::errors::fileNotFound(nativePath);
    case DatabaseFileKind::Unreadable:
        throw errors::unreadable(nativePath, QStringLiteral("accesso negato"));
    case DatabaseFileKind::Other:
        throw errors::unreadable(nativePath, QStringLiteral("non è un database Access"));
    case DatabaseFileKind::Sqlite:
    case DatabaseFileKind::Jet:
        break;
    }
}

} // namespace

QString keptOriginalPath(const QString& nativePath) {
    return nativePath + QStringLiteral(".jet");
}

ConversionResult convertJetFile(const QString& nativePath, ImportObserver& observer,
                                const std::atomic<bool>* cancel) {
    if (inspectDatabaseFile(nativePath) == DatabaseFileKind::Sqlite)
        return alreadySqlite(nativePath);
    checkIsJet(nativePath);
    const QString kept = keptOriginalPath(nativePath);
    // A kept file that is the original itself is tolerated, as after a stop between swapIn's link
    // and rename; any other file there stops the conversion.
    if (exists(kept) && !sameFile(nativePath, kept))
        throw errors::keptCopyExists(nativePath, kept);

    const QFileInfo info(nativePath);
    // The size is taken before the swap, while the path still names the Jet file.
    const qint64 bytes = info.size();
    Temporary temporary(info.absolutePath(), info.fileName());
    const QList<TableCount> tables = importInChild(nativePath, temporary.path(), observer, cancel);
    checkCopy(temporary.path(), nativePath, tables);
    finishCopy(temporary, nativePath);
    // The last check of cancel; past this point the original's name changes.
    if (cancel && cancel->load())
        throw errors::interrupted(nativePath);
    swapIn(temporary, nativePath, kept);
    syncFolder(info.absolutePath());

    ConversionResult result;
    result.tables = static_cast<int>(tables.size());
    for (const TableCount& table : tables)
        result.rows += table.rows;
    result.bytes = bytes;
    return result;
}

} // namespace kovaconf::database::jet
