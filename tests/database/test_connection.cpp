/*
 * Tests the opening of demo SQLite databases through Windows-shaped paths in a temporary prefix.
 * ReferenceConnections opens the three files of the directories it is given, in order, and stops
 * at the first failure. A single Connection matches file names without regard to case and refuses
 * missing, Access and unrecognised files with Italian messages, creating nothing. Passwords come
 * from the prefix settings, and DataControl writes wait for another connection's exclusive lock up
 * to the busy timeout, failing past it without losing the edit.
 */
#include "DatabaseFixture.h"
#include "database/Connection.h"
#include "database/DataControl.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseSettings.h"
#include "database/ReferenceConnections.h"
#include "database/ReferenceLists.h"
#include "platform/KovaError.h"
#include "platform/PrefixSettings.h"
#include "platform/WindowsPath.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using kovaconf::KovaError;
using kovaconf::database::Connection;
using kovaconf::database::DatabaseDirectories;
using kovaconf::database::ReferenceConnections;
using kovaconf::demo::DemoDatabase;
namespace platform = kovaconf::platform;

namespace {

class ConnectionTest : public kovaconf::testing::DatabaseFixture {
protected:
    // The three databases in one directory each, as a mode's directories name them.
    DatabaseDirectories createSet(const QString& root) {
        // Each database goes in its own subdirectory of root, so the returned directories point at
        // files that exist.
        createDatabase(DemoDatabase::Comuni, kovaconf::demo::DemoRows::Reference,
                       root + QStringLiteral("\\TABELLE"));
        createDatabase(DemoDatabase::Pratiche, kovaconf::demo::DemoRows::Reference,
                       root + QStringLiteral("\\DATI"));
        createDatabase(DemoDatabase::Anagrafico, kovaconf::demo::DemoRows::Reference,
                       root + QStringLiteral("\\ANAGRAFE"));
        return {root + QStringLiteral("\\TABELLE"), root + QStringLiteral("\\DATI"),
                root + QStringLiteral("\\ANAGRAFE")};
    }

    // Lists every entry, hidden ones included, so a file or folder created by a failed open would
    // show.
    static QStringList entriesOf(const QString& native) {
        return QDir(native).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Opens one read-write connection and returns the error text, or an empty string on success; on
// failure it also checks that the connection was left closed.
QString openMessage(const QString& dataSource) {
    Connection connection;
    connection.setProvider(QStringLiteral("Microsoft.jet.oledb.4.0"));
    connection.setProperty(QStringLiteral("Data source"), dataSource);
    connection.setMode(kovaconf::database::adModeReadWrite);
    try {
        connection.open();
    } catch (const KovaError& error) {
        EXPECT_FALSE(connection.isOpen());
        return error.text();
    }
    return {};
}

} // namespace

TEST_F(ConnectionTest, EachModeOpensItsOwnFilesAndNeverTheOtherSet) {
    const DatabaseDirectories normal = createSet(QStringLiteral("C:\\QUARO"));
    const DatabaseDirectories tm = createSet(QStringLiteral("D:\\TM"));
    // Mark the TM set so that reading it tells which file was opened.
    sql(tm.pratiche + QStringLiteral("\\PRABIL.MDB"),
        QStringLiteral("INSERT INTO TAB_ORIGINE_BIL (descorigine) VALUES ('SOLO TM')"));

    struct Case {
        DatabaseDirectories open;
        DatabaseDirectories removed;
        bool tmMark;
    };
    // Each case opens one set and hides the other; tmMark says whether the marking row should be
    // read.
    for (const Case& c : {Case{normal, tm, false}, Case{tm, normal, true}}) {
        SCOPED_TRACE(c.open.comuni.toStdString());
        // The other set is renamed away: opening it would fail.
        for (const QString& directory :
             {c.removed.comuni, c.removed.pratiche, c.removed.anagrafico})
            ASSERT_TRUE(QDir().rename(platform::toNativePath(directory),
                                      platform::toNativePath(directory) + QStringLiteral(".away")));
        // With the other set renamed to .away, the opening can succeed only on c.open's files.
        ReferenceConnections connections;
        ASSERT_NO_THROW(connections.open(c.open));
        EXPECT_EQ(connections.cnCom().dataSource(),
                  c.open.comuni + QStringLiteral("\\FEDRALKP.MDB"));
        EXPECT_EQ(connections.cnPra().dataSource(),
                  c.open.pratiche + QStringLiteral("\\PRABIL.MDB"));
        EXPECT_EQ(connections.cnAna().dataSource(),
                  c.open.anagrafico + QStringLiteral("\\ANATELBIL.MDB"));
        // The marking row shows which PRABIL.MDB is behind cnPra.
        EXPECT_EQ(kovaconf::database::readImportSourceItems(connections.cnPra())
                      .contains(QStringLiteral("SOLO TM")),
                  c.tmMark);
        // The connections are closed before the directories are renamed back.
        connections.close();
        for (const QString& directory :
             {c.removed.comuni, c.removed.pratiche, c.removed.anagrafico})
            ASSERT_TRUE(QDir().rename(platform::toNativePath(directory) + QStringLiteral(".away"),
                                      platform::toNativePath(directory)));
    }
}

TEST_F(ConnectionTest, DirectoryWithOrWithoutTrailingBackslashOpens) {
    createSet(QStringLiteral("C:\\QUARO"));
    for (const QString& suffix : {QString(), QStringLiteral("\\")}) {
        // The drive letter, the case of the directories, the slash direction and a trailing
        // backslash all vary. The data source is the directory text as given plus a backslash and
        // the file name, so a trailing backslash leaves two in a row.
        const DatabaseDirectories directories{QStringLiteral("C:\\QUARO\\TABELLE") + suffix,
                                              QStringLiteral("c:\\quaro\\dati") + suffix,
                                              QStringLiteral("C:/Quaro/Anagrafe") + suffix};
        ReferenceConnections connections;
        ASSERT_NO_THROW(connections.open(directories)) << suffix.toStdString();
        EXPECT_EQ(connections.cnPra().dataSource(),
                  QStringLiteral("c:\\quaro\\dati") + suffix + QStringLiteral("\\PRABIL.MDB"));
        EXPECT_TRUE(connections.cnAna().isOpen());
    }
}

TEST_F(ConnectionTest, FileNameMatchesWithoutRegardToCase) {
    // The file on disk is Prabil.mdb, while the path asks for PRABIL.MDB.
    prefix.makeDirectory(QStringLiteral("drive_c/DB"));
    kovaconf::demo::createDemoDatabase(DemoDatabase::Pratiche,
                                       prefix.path(QStringLiteral("drive_c/DB/Prabil.mdb")));
    EXPECT_EQ(openMessage(QStringLiteral("C:\\DB\\PRABIL.MDB")), QString());
}

TEST_F(ConnectionTest, UnusableFilesFailNamingTheFileAndCreateNothing) {
    prefix.makeDirectory(QStringLiteral("drive_c/DB"));
    QByteArray jetHeader(256, '\0');
    // A 256-byte file whose start carries the Jet signature text; the ACE variant differs only in
    // the name after the four leading bytes.
    jetHeader.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    QByteArray aceHeader = jetHeader;
    aceHeader.replace(4, 15, "Standard ACE DB");
    prefix.writeFile(QStringLiteral("drive_c/DB/JET.MDB"), jetHeader);
    prefix.writeFile(QStringLiteral("drive_c/DB/ACE.MDB"), aceHeader);
    prefix.writeFile(QStringLiteral("drive_c/DB/TEXT.MDB"), "[Pathnames]\r\nHomedir=C:\\QUARO\r\n");
    prefix.writeFile(QStringLiteral("drive_c/DB/EMPTY.MDB"), QByteArray());
    // The directory listing before the attempts, compared at the end to show that nothing was
    // created.
    const QStringList before = entriesOf(prefix.path(QStringLiteral("drive_c/DB")));

    struct Case {
        const char* file;
        const char* message;
    };
    // Messages are matched by their start, and the Jet and ACE ones carry more text after it; a
    // directory given as the file counts as missing.
    const Case cases[] = {
        {"C:\\DB\\MISSING.MDB", "Impossibile trovare il file 'C:\\DB\\MISSING.MDB'."},
        {"C:\\NODIR\\FEDRALKP.MDB", "Impossibile trovare il file 'C:\\NODIR\\FEDRALKP.MDB'."},
        {"C:\\DB\\JET.MDB", "Il file 'C:\\DB\\JET.MDB' è un database Microsoft Access (Jet)"},
        {"C:\\DB\\ACE.MDB", "Il file 'C:\\DB\\ACE.MDB' è un database Microsoft Access (Jet)"},
        {"C:\\DB\\TEXT.MDB", "Il file 'C:\\DB\\TEXT.MDB' non è un database riconosciuto."},
        {"C:\\DB\\EMPTY.MDB", "Il file 'C:\\DB\\EMPTY.MDB' non è un database riconosciuto."},
        {"C:\\DB", "Impossibile trovare il file 'C:\\DB'."},
    };
    for (const Case& c : cases) {
        const QString message = openMessage(QString::fromUtf8(c.file));
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
        // A Jet file's message names the way forward.
        if (message.contains(QLatin1String("(Jet)"))) {
            EXPECT_TRUE(message.contains(QLatin1String("\"kovaconf import-jet\"")));
        }
    }
    EXPECT_EQ(entriesOf(prefix.path(QStringLiteral("drive_c/DB"))), before);
    // A path through a missing directory does not create that directory.
    EXPECT_FALSE(QFile::exists(prefix.path(QStringLiteral("drive_c/NODIR"))));
    // The text file is only read, never rewritten.
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/DB/TEXT.MDB")),
              QByteArray("[Pathnames]\r\nHomedir=C:\\QUARO\r\n"));
}

TEST_F(ConnectionTest, FailureStopsTheOpeningInOrderAndNeverShowsThePassword) {
    // A password is set so the test can show it never reaches the error text.
    platform::PrefixSettings::setValue(QStringLiteral("database/password"),
                                       QStringLiteral("segreta"));
    DatabaseDirectories directories = createSet(QStringLiteral("C:\\QUARO"));
    // Only PRABIL.MDB is removed, so opening stops at the second file: FEDRALKP.MDB stays open and
    // ANATELBIL.MDB is not opened.
    QFile::remove(platform::toNativePath(directories.pratiche + QStringLiteral("\\PRABIL.MDB")));
    ReferenceConnections connections;
    try {
        connections.open(directories);
        FAIL() << "the missing PRABIL.MDB must fail the opening";
    } catch (const KovaError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("Impossibile trovare il file 'C:\\QUARO\\DATI\\PRABIL.MDB'."));
        EXPECT_FALSE(QString::fromStdString(error.what()).contains(QStringLiteral("segreta")));
    }
    EXPECT_TRUE(connections.cnCom().isOpen());
    EXPECT_FALSE(connections.cnPra().isOpen());
    EXPECT_FALSE(connections.cnAna().isOpen());
}

TEST_F(ConnectionTest, PasswordComesFromThePrefixSettings) {
    const DatabaseDirectories directories = createSet(QStringLiteral("C:\\QUARO"));
    {
        ReferenceConnections connections;
        connections.open(directories);
        // Without a setting, PRABIL.MDB's connection still gets a default password, while
        // FEDRALKP.MDB's gets none.
        EXPECT_EQ(connections.cnPra().property(QStringLiteral("Jet OLEDB:Database Password")),
                  QStringLiteral("tramoli"));
        EXPECT_TRUE(
            connections.cnCom().property(QStringLiteral("Jet OLEDB:Database Password")).isEmpty());
    }
    // A value holding a semicolon and a quote reaches the property unchanged, not split or cut as
    // connection-string syntax.
    platform::PrefixSettings::setValue(QStringLiteral("database/password"),
                                       QStringLiteral("a;b'c"));
    ReferenceConnections connections;
    connections.open(directories);
    EXPECT_EQ(connections.cnAna().property(QStringLiteral("Jet OLEDB:Database Password")),
              QStringLiteral("a;b'c"));
}

TEST_F(ConnectionTest, ConnectionsAreIndependentAndCloseCleanly) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    Connection first;
    Connection second;
    for (Connection* connection : {&first, &second}) {
        connection->setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        connection->open();
    }
    EXPECT_NE(first.database().connectionName(), second.database().connectionName());
    const QString name = first.database().connectionName();
    // A second close is harmless, and after it the Qt connection name is no longer registered.
    first.close();
    first.close();
    EXPECT_FALSE(QSqlDatabase::contains(name));
    // A closed Connection has no database to hand out, and throws instead.
    EXPECT_THROW(first.database(), KovaError);
    EXPECT_TRUE(second.database().isOpen());
    // Opening a connection that is already open throws.
    EXPECT_THROW(second.open(), KovaError);
}

TEST_F(ConnectionTest, UnknownProviderIsRefused) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    // SQLOLEDB is not among the providers the connection accepts, so open fails with
    // ProviderNotFound.
    Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB;Data Source=") + file);
    try {
        connection.open();
        FAIL();
    } catch (const KovaError& error) {
        EXPECT_EQ(error.number(), kovaconf::database::errors::ProviderNotFound);
    }
}

namespace {

// Holds a write lock on a database file from another thread for `milliseconds`.
class LockHolder {
public:
    // Starts a thread that opens its own connection, begins an exclusive transaction, holds it for
    // the given time and commits; the constructor returns only once the lock is held.
    LockHolder(const QString& nativeFile, int milliseconds) {
        std::promise<void> locked;
        m_locked = locked.get_future();
        m_thread = std::thread([nativeFile, milliseconds, promise = std::move(locked)]() mutable {
            // The connection name is fixed, so only one LockHolder may exist at a time.
            const QString name = QStringLiteral("lock-holder");
            {
                // The connection is created in the thread that uses it, since a Qt SQL connection
                // belongs to the thread that made it.
                QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                database.setDatabaseName(nativeFile);
                database.open();
                QSqlQuery query(database);
                query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
                // Signalled only after BEGIN EXCLUSIVE, so the test's write starts while the lock
                // is already taken.
                promise.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
                query.exec(QStringLiteral("COMMIT"));
                query.finish();
                database.close();
            }
            // Removed after the inner scope, when no handle to the connection is left.
            QSqlDatabase::removeDatabase(name);
        });
        m_locked.wait();
    }
    // Joining waits for the commit, so the lock is over by the time the object goes.
    ~LockHolder() { m_thread.join(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    std::future<void> m_locked;
    std::thread m_thread;
};

} // namespace

TEST_F(ConnectionTest, WriteWaitsWhileAnotherConnectionHoldsTheDatabase) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    kovaconf::database::DataControl control;
    control.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                file);
    control.setRecordSource(QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA"));
    control.refresh();
    {
        // The lock lasts 300 ms; update() waits for it rather than failing.
        const LockHolder lock(platform::toNativePath(file), 300);
        control.addNew();
        control.setField(QStringLiteral("PROVINCIA"), QStringLiteral("BOLZANO"));
        EXPECT_NO_THROW(control.update());
    }
    // Read through a separate connection, this shows exactly one BOLZANO row was written.
    EXPECT_EQ(sql(file, QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE WHERE "
                                       "PROVINCIA = 'BOLZANO'"))
                  .first()
                  .first()
                  .toInt(),
              1);
}

TEST_F(ConnectionTest, WriteFailsClearlyWhenTheLockOutlastsTheBusyTimeout) {
    // The busy timeout is lowered to 50 ms, well below the 1500 ms the lock lasts, so the wait
    // gives up.
    platform::PrefixSettings::setValue(QStringLiteral("database/busyTimeout"), 50);
    EXPECT_EQ(kovaconf::database::busyTimeoutMilliseconds(), 50);
    const QString file = createDatabase(DemoDatabase::Pratiche);
    kovaconf::database::DataControl control;
    control.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                file);
    control.setRecordSource(QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA"));
    control.refresh();
    // The row count before the edit, to show that a failed update adds nothing.
    const int rows = control.recordCount();
    {
        const LockHolder lock(platform::toNativePath(file), 1500);
        control.addNew();
        control.setField(QStringLiteral("PROVINCIA"), QStringLiteral("BOLZANO"));
        try {
            control.update();
            ADD_FAILURE() << "the update must fail while the file is locked";
        } catch (const KovaError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("Errore sul database '") + file))
                << error.text().toStdString();
        }
        EXPECT_EQ(control.recordCount(), rows);
    }
    // The edit is kept: once the lock is gone the same update goes through.
    EXPECT_NO_THROW(control.update());
    // The retry writes the same pending row, raising the count by one.
    EXPECT_EQ(control.recordCount(), rows + 1);
}
