/*
 * Keeps the connection settings in a ConnectionString until open(), and setters refuse any change
 * once the connection is open. open() accepts only the Jet provider name and checks the file's
 * kind. It then registers a uniquely named QSQLITE connection and probes it. The registered name
 * in m_name is both the open flag and the handle that later calls use.
 */
#include "Connection.h"

#include "DatabaseErrors.h"
#include "DatabaseFile.h"
#include "DatabaseSettings.h"
#include "ItalianCollation.h"
#include "platform/WindowsPath.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace kovaconf::database {

namespace {

const QString providerKey = QStringLiteral("Provider");
const QString dataSourceKey = QStringLiteral("Data Source");
const QString passwordKey = QStringLiteral("Jet OLEDB:Database Password");

QString uniqueConnectionName() {
    // The atomic counter gives each opening its own registered name, even when connections open on
    // several threads.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("kovaconf-database-") + QString::number(++counter);
}

// A file: URI, so that the engine opens an existing file and never creates one.
QString databaseUri(const QString& nativePath, bool readOnly) {
    return QUrl::fromLocalFile(nativePath).toString(QUrl::FullyEncoded) +
           (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

} // namespace

Connection::~Connection() {
    close();
}

void Connection::setConnectionString(const QString& text) {
    if (isOpen())
        throw errors::alreadyOpen();
    m_connectionString = ConnectionString::parse(text);
}

QString Connection::connectionString() const {
    return m_connectionString.toString();
}

void Connection::setProvider(const QString& provider) {
    setProperty(providerKey, provider);
}

void Connection::setProperty(const QString& name, const QString& value) {
    if (isOpen())
        throw errors::alreadyOpen();
    m_connectionString.setValue(name, value);
}

QString Connection::property(const QString& name) const {
    return m_connectionString.value(name);
}

void Connection::setMode(int mode) {
    if (isOpen())
        throw errors::alreadyOpen();
    // The share bit is masked off before the range check, so mode 19 (16 plus 3) is accepted while
    // 4 is rejected.
    const int access = mode & ~adModeShareDenyNone;
    if (access < adModeUnknown || access > adModeReadWrite)
        throw errors::invalidArgument(QStringLiteral("modalità di connessione ") +
                                      QString::number(mode));
    m_mode = mode;
}

QString Connection::dataSource() const {
    return m_connectionString.value(dataSourceKey);
}

bool Connection::isOpen() const {
    return !m_name.isEmpty();
}

void Connection::open() {
    if (isOpen())
        throw errors::alreadyOpen();
    const QString provider = m_connectionString.value(providerKey);
    if (provider.compare(jetProvider, Qt::CaseInsensitive) != 0)
        throw errors::providerNotFound(provider);

    const QString nativePath = platform::toNativePath(dataSource());
    checkFile(nativePath);

    const QString name = uniqueConnectionName();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The file opens read-only only when the access bits equal adModeRead; adModeUnknown (0)
        // and 2 both open it read-write.
        database.setDatabaseName(databaseUri(nativePath, (m_mode & adModeReadWrite) == adModeRead));
        database.setConnectOptions(connectOptions());
        database.setPassword(m_connectionString.value(passwordKey));
        // Reading the schema proves that the engine understands the file.
        QSqlQuery probe(database);
        const bool opened = database.open();
        // The collation must be registered before the probe runs; a failure in open, the collation
        // or the probe counts as unreadable.
        const bool readable = opened && registerItalianCollation(database) &&
                              probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!readable) {
            // Reports the probe's error once open succeeded, and the driver's open error
            // otherwise.
            const QSqlError error = opened ? probe.lastError() : database.lastError();
            // The query and the local handle are released before removeDatabase, because Qt keeps
            // a connection in use while a QSqlDatabase or query still refers to it.
            probe = QSqlQuery();
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw errors::openFailed(dataSource(), error);
        }
    }
    // m_name is set only after a successful probe, so a failed open leaves the connection closed.
    m_name = name;
}

void Connection::close() noexcept {
    if (!isOpen())
        return;
    // Passing false fetches the connection without opening it again.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

QSqlDatabase Connection::database() const {
    if (!isOpen())
        throw errors::connectionClosed();
    return QSqlDatabase::database(m_name, false);
}

void Connection::checkFile(const QString& nativePath) const {
    // Every kind except Sqlite throws, and an Access file gets its own error rather than "not a
    // database".
    switch (inspectDatabaseFile(nativePath)) {
    case DatabaseFileKind::Missing:
        throw errors::fileNotFound(dataSource());
    case DatabaseFileKind::Unreadable:
        throw errors::openFailed(dataSource(), QStringLiteral("accesso negato"));
    case DatabaseFileKind::Jet:
        throw errors::jetDatabase(dataSource());
    case DatabaseFileKind::Other:
        throw errors::notADatabase(dataSource());
    case DatabaseFileKind::Sqlite:
        break;
    }
}

QString Connection::connectOptions() const {
    // E.g. a busy timeout of 5000 gives "QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000".
    // QSQLITE_OPEN_URI makes the driver honour the file: URI and its mode.
    return QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=") +
           QString::number(busyTimeoutMilliseconds());
}

} // namespace kovaconf::database
