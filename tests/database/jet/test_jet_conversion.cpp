// The conversion of real Jet 3 and Jet 4 files: every table, column and row with its value
// mapped; the original kept as "<name>.jet", byte for byte; a second run leaves the file
// alone; a failure at any step leaves the original in place and unchanged and no temporary
// file behind; the load's connection opens the result.
#include "ChildProcess.h"
#include "JetFixture.h"
#include "database/Connection.h"
#include "database/jet/JetConverter.h"
#include "platform/KovaError.h"

#include <QFile>
#include <cstdio>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace kovaconf::testing {
namespace {

using namespace database::jet;
using namespace Qt::StringLiterals;

// Adds readers of the converted SQLite file to the fixture; each query goes through sql, on a
// connection separate from the converter's.
class JetConversion : public JetFixture {
protected:
    // The columns of a converted table: "name TYPE" each, and whether in the primary key.
    QStringList columnsOf(const QString& file, const QString& table) const {
        QStringList columns;
        for (const QVariantList& column : sql(file, u"PRAGMA table_info(\""_s + table + u"\")"_s))
            columns.append(column[1].toString() + u' ' + column[2].toString() +
                           (column[5].toInt() > 0 ? u" KEY"_s : QString()));
        return columns;
    }

    QStringList tablesOf(const QString& file) const {
        QStringList tables;
        // Ordering by rowid lists the tables in the order they were created, which the tests
        // compare with the observer's announcement order.
        for (const QVariantList& row :
             sql(file, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"_s))
            tables.append(row[0].toString());
        return tables;
    }

    // Returns the KovaError text of a failed conversion, or an empty string when the conversion
    // returns; any other exception leaves the test.
    QString failureOf(const QString& file) {
        try {
            convertJetFile(file, observer);
        } catch (const KovaError& error) {
            return error.text();
        }
        return {};
    }
};

TEST_F(JetConversion, EachFixtureKeepsItsTablesAndRows) {
    struct Case {
        QString fixture;
        QStringList tables;
        int rows;
    };
    // Each case gives the fixture, its tables in order, and the total of live rows over all of
    // them.
    const Case cases[] = {
        {u"testV1997.mdb"_s, {u"Table1"_s, u"Table2"_s, u"Table3"_s, u"Table4"_s}, 2},
        {u"test2V2000.mdb"_s, {u"MSP_PROJECTS"_s}, 1},
        // The file still holds deleted rows; only the live ones are copied.
        {u"delTestV2000.mdb"_s, {u"Table"_s}, 2},
        // Saved queries are no tables.
        {u"queryTestV2003.mdb"_s, {u"Table1"_s, u"Table2"_s, u"Table3"_s}, 0},
    };
    for (const Case& c : cases) {
        // Every case is copied under the same name, so the folder listing below compares with one
        // fixed list.
        const QString file = copyFixture(c.fixture, u"PRABIL.MDB"_s);
        // A fresh observer keeps one case's announcements out of the next.
        observer = {};
        const ConversionResult result = convertJetFile(file, observer);
        EXPECT_EQ(result.outcome, ConversionOutcome::Converted);
        EXPECT_EQ(result.tables, c.tables.size());
        EXPECT_EQ(result.rows, c.rows) << c.fixture.toStdString();
        // The reported byte count is the original file's size.
        EXPECT_EQ(result.bytes, fixtureBytes(c.fixture).size());
        EXPECT_EQ(tablesOf(file), c.tables);
        EXPECT_EQ(observer.tables, c.tables);
        qint64 announced = 0;
        for (const qint64 rows : observer.announcedRows)
            announced += rows;
        EXPECT_EQ(announced, c.rows);
        // The last progress report carries the last table's full row count; every case has tables,
        // so last() has an element.
        EXPECT_EQ(observer.lastRowsCopied, observer.announcedRows.last());
        int rows = 0;
        for (const QString& table : c.tables)
            rows += sql(file, u"SELECT count(*) FROM \""_s + table + u'"')[0][0].toInt();
        EXPECT_EQ(rows, c.rows);
        // The original is kept beside the copy, byte for byte; nothing else is left.
        QFile kept(file + u".jet"_s);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), fixtureBytes(c.fixture));
        EXPECT_EQ(folderEntries(), (QStringList{u"PRABIL.MDB"_s, u"PRABIL.MDB.jet"_s}));
        // Both files go, so the next case starts from an empty folder.
        QFile::remove(file);
        QFile::remove(file + u".jet"_s);
    }
}

// The Jet 3 text lengths are kept in VARCHAR, and KEY marks the primary-key columns.
TEST_F(JetConversion, Jet3ColumnsKeysIndexesAndValues) {
    const QString file = copyFixture(u"testV1997.mdb"_s);
    convertJetFile(file, observer);
    EXPECT_EQ(
        columnsOf(file, u"Table1"_s),
        (QStringList{u"A VARCHAR(50) KEY"_s, u"B VARCHAR(100)"_s, u"C TINYINT"_s, u"D SMALLINT"_s,
                     u"E INTEGER"_s, u"F DOUBLE"_s, u"G DATETIME"_s, u"H TEXT"_s, u"I BOOLEAN"_s}));
    EXPECT_EQ(columnsOf(file, u"Table3"_s), (QStringList{u"a INTEGER KEY"_s, u"b VARCHAR(50)"_s}));
    // A replication id (GUID) column, the table's primary key.
    EXPECT_EQ(columnsOf(file, u"Table4"_s),
              (QStringList{u"name VARCHAR(50)"_s, u"data VARCHAR(38) KEY"_s}));
    QStringList indexes;
    // The indexes SQLite makes itself for keys have no sql text, so they are left out of the count
    // of six.
    for (const QVariantList& row : sql(file, u"SELECT sql FROM sqlite_master WHERE type = 'index' "
                                             "AND sql IS NOT NULL ORDER BY name"_s))
        indexes.append(row[0].toString());
    EXPECT_THAT(indexes, ::testing::Contains(u"CREATE INDEX \"Table1_B\" ON \"Table1\" (\"B\")"_s));
    EXPECT_EQ(indexes.size(), 6);

    const QList<QVariantList> rows =
        sql(file, u"SELECT A, B, C, D, E, F, G, H, typeof(H), I FROM Table1 ORDER BY A"_s);
    ASSERT_EQ(rows.size(), 2);
    const QVariantList expected[] = {
        {u"a"_s, u"b"_s, 0, 0, 0, 0.0, u"1981-12-12 00:00:00"_s, u"0.0000"_s, u"text"_s, 0},
        {u"abcdefg"_s, u"hijklmnop"_s, 2, 222, 333333333, 444.555, u"1974-09-21 00:00:00"_s,
         u"3.5000"_s, u"text"_s, 1},
    };
    for (int row = 0; row < 2; ++row) {
        // Both sides compare as text, so the integers, doubles and strings in one expected row
        // share a form.
        for (int column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(rows[row][column].toString(), expected[row][column].toString())
                << row << ',' << column;
    }
}

TEST_F(JetConversion, Jet4TextMemoDatesCurrencySymbolBooleansNullsAndBinary) {
    const QString file = copyFixture(u"test2V2000.mdb"_s, u"ANATELBIL.MDB"_s);
    convertJetFile(file, observer);
    const QStringList columns = columnsOf(file, u"MSP_PROJECTS"_s);
    // This Jet 4 table has 74 columns; only a sample of their declarations is checked.
    EXPECT_EQ(columns.size(), 74);
    EXPECT_THAT(columns,
                ::testing::IsSupersetOf(
                    {u"PROJ_ID INTEGER"_s, u"PROJ_NAME VARCHAR(255)"_s, u"PROJ_PROP_AUTHOR TEXT"_s,
                     u"PROJ_OPT_CALC_ACT_COSTS BOOLEAN"_s, u"PROJ_OPT_CURRENCY_DIGITS SMALLINT"_s,
                     u"PROJ_INFO_CURRENT_DATE DATETIME"_s, u"PROJ_OPT_DEF_OVT_RATE DOUBLE"_s,
                     u"RESERVED_BINARY_DATA BLOB"_s}));
    const QList<QVariantList> rows =
        sql(file, u"SELECT PROJ_NAME, PROJ_OPT_CURRENCY_SYMBOL, PROJ_PROP_AUTHOR, "
                  "PROJ_INFO_CURRENT_DATE, PROJ_LAST_SAVED, PROJ_OPT_CALC_ACT_COSTS, "
                  "PROJ_OPT_MULT_CRITICAL_PATHS, PROJ_PROP_CATEGORY, PROJ_DATA_SOURCE, "
                  "RESERVED_BINARY_DATA, typeof(RESERVED_BINARY_DATA), PROJ_OPT_MINUTES_PER_WEEK "
                  "FROM MSP_PROJECTS"_s);
    ASSERT_EQ(rows.size(), 1);
    const QVariantList& row = rows[0];
    EXPECT_EQ(row[0].toString(), u"Project1"_s);
    // A non-ASCII currency symbol comes back as the same character.
    EXPECT_EQ(row[1].toString(), u"£"_s);
    EXPECT_TRUE(row[2].toString().startsWith(u"Jon Iles this is a a vawesrasoih"_s));
    EXPECT_EQ(row[3].toString(), u"2006-02-03 08:00:00"_s);
    EXPECT_EQ(row[4].toString(), u"2006-02-03 22:11:00"_s);
    EXPECT_EQ(row[5].toInt(), 1);
    EXPECT_EQ(row[6].toInt(), 0);
    // A column without a value reads as NULL, not as empty text.
    EXPECT_TRUE(row[7].isNull());
    EXPECT_EQ(row[8].toString(), u"Z:\\temp\\Project1.mpd"_s);
    // The OLE object, several pages long, whole: its header and its length.
    EXPECT_EQ(row[10].toString(), u"blob"_s);
    EXPECT_EQ(row[9].toByteArray().size(), 22970);
    EXPECT_TRUE(row[9].toByteArray().startsWith(QByteArray::fromHex("151c2d0002000000")));
    EXPECT_EQ(row[11].toInt(), 2400);
    // The unique indexes the file declares.
    EXPECT_EQ(sql(file, u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE "
                        "'CREATE UNIQUE INDEX%'"_s)[0][0]
                  .toInt(),
              2);
}

// The same path fails to open while it is a Jet file, with a message naming the import command,
// and opens once converted.
TEST_F(JetConversion, TheLoadOpensTheConvertedFile) {
    const QString file = copyFixture(u"delTestV2000.mdb"_s, u"FEDRALKP.MDB"_s);
    // Each call builds a fresh Connection and returns the open error's text, or an empty string on
    // success.
    const auto openMessage = [&] {
        database::Connection connection;
        connection.setConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + file);
        try {
            connection.open();
        } catch (const KovaError& error) {
            return error.text();
        }
        return QString();
    };
    EXPECT_TRUE(openMessage().contains(u"\"kovaconf import-jet\""_s));
    convertJetFile(file, observer);
    EXPECT_EQ(openMessage(), QString());
}

TEST_F(JetConversion, ASecondRunLeavesTheFileAlone) {
    const QString file = copyFixture(u"delTestV2000.mdb"_s, u"PRABIL.MDB"_s);
    convertJetFile(file, observer);
    // The converted bytes are kept to show that the second run writes nothing.
    QFile converted(file);
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    const QByteArray bytes = converted.readAll();
    converted.close();
    // With the .jet copy beside it, the file is recognised as an earlier result of the converter.
    EXPECT_EQ(convertJetFile(file, observer).outcome, ConversionOutcome::AlreadyConverted);
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    EXPECT_EQ(converted.readAll(), bytes);
    EXPECT_EQ(folderEntries(), (QStringList{u"PRABIL.MDB"_s, u"PRABIL.MDB.jet"_s}));

    // An SQLite file with no kept original beside it.
    QFile::remove(file + u".jet"_s);
    EXPECT_EQ(convertJetFile(file, observer).outcome, ConversionOutcome::AlreadySqlite);
}

TEST_F(JetConversion, TheTemporaryFileOfAKilledRunIsSwept) {
    // A dot-named .tmp file next to the target, starting with SQLite's header text, is left as an
    // interrupted run would leave it; after a conversion only the result and the kept copy remain.
    const QString file = copyFixture(u"delTestV2000.mdb"_s, u"PRABIL.MDB"_s);
    QFile stale(path(u".PRABIL.MDB.k1ll3d.tmp"_s));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("SQLite format 3");
    stale.close();
    convertJetFile(file, observer);
    EXPECT_EQ(folderEntries(), (QStringList{u"PRABIL.MDB"_s, u"PRABIL.MDB.jet"_s}));
}

// Each failing case: the original stays as it was, in its place, and nothing is left beside it.
class JetConversionFailure : public JetConversion {
protected:
    // Checks the file's bytes against those it had before, and the folder's listing against the
    // expected names, so no temporary or kept copy stays.
    void expectUntouched(const QString& file, const QByteArray& bytes, const QStringList& entries) {
        QFile original(file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), bytes);
        EXPECT_EQ(folderEntries(), entries);
    }
};

TEST_F(JetConversionFailure, ATruncatedFileIsReportedAsDamaged) {
    for (const QString& fixture :
         {u"testV1997.mdb"_s, u"test2V2000.mdb"_s, u"delTestV2000.mdb"_s}) {
        QByteArray half = fixtureBytes(fixture);
        // The first half keeps the file's start, so a 100 000-byte file cut to 50 000 is
        // recognised as Access yet reported as damaged rather than as no database.
        half.truncate(half.size() / 2);
        // Written straight into the folder under the converted name, replacing the previous
        // fixture's half.
        const QString file = path(u"PRABIL.MDB"_s);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(half);
        out.close();
        const QString message = failureOf(file);
        EXPECT_TRUE(message.contains(u"database Access '"_s + file + u"'"_s) &&
                    message.contains(u"danneggiato"_s))
            << fixture.toStdString() << ": " << message.toStdString();
        expectUntouched(file, half, {u"PRABIL.MDB"_s});
    }
}

TEST_F(JetConversionFailure, AFileThatIsNoDatabaseOrMissingIsRefused) {
    const QString file = path(u"PRABIL.MDB"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A text file with the .MDB name is refused as no Access database.
    out.write("[Pathnames]\r\n");
    out.close();
    EXPECT_EQ(failureOf(file), u"Impossibile leggere il database Access '"_s + file +
                                   u"': non è un database Access."_s);
    expectUntouched(file, "[Pathnames]\r\n", {u"PRABIL.MDB"_s});
    // ANATELBIL.MDB was never created in the folder, so this is the missing-file case.
    EXPECT_TRUE(failureOf(path(u"ANATELBIL.MDB"_s)).startsWith(u"Impossibile trovare il file"_s));
}

TEST_F(JetConversionFailure, AKeptCopyThatIsAnotherFileIsNotOverwritten) {
    const QString file = copyFixture(u"delTestV2000.mdb"_s, u"PRABIL.MDB"_s);
    // A different file already holds the name of the kept copy, so the conversion refuses rather
    // than replace it.
    copyFixture(u"testV1997.mdb"_s, u"PRABIL.MDB.jet"_s);
    EXPECT_TRUE(failureOf(file).contains(u"esiste già il file '"_s + file + u".jet'"_s));
    expectUntouched(file, fixtureBytes(u"delTestV2000.mdb"_s),
                    {u"PRABIL.MDB"_s, u"PRABIL.MDB.jet"_s});
}

TEST_F(JetConversionFailure, AnInterruptedConversionLeavesNothing) {
    const QString file = copyFixture(u"test2V2000.mdb"_s, u"PRABIL.MDB"_s);
    // The flag is set before the call, so the conversion sees itself cancelled and throws the
    // interruption message.
    const std::atomic<bool> cancel{true};
    try {
        convertJetFile(file, observer, &cancel);
        FAIL() << "an interrupted conversion went on";
    } catch (const KovaError& error) {
        EXPECT_EQ(error.text(), u"Conversione di '"_s + file + u"' interrotta."_s);
    }
    expectUntouched(file, fixtureBytes(u"test2V2000.mdb"_s), {u"PRABIL.MDB"_s});
}

// Permissions bind on a user without privileges: the conversion runs as one.
TEST_F(JetConversionFailure, AnUnreadableFileOrAFolderRefusingNewFilesIsReported) {
    const QString file = copyFixture(u"delTestV2000.mdb"_s, u"PRABIL.MDB"_s);
    const QByteArray bytes = fixtureBytes(u"delTestV2000.mdb"_s);
    // Runs failureOf in a child process and reports whether the message starts as expected,
    // printing it to stderr when it does not.
    const auto failsWith = [&](const QString& start) {
        return runInChild(
            [&] {
                const QString message = failureOf(file);
                if (!message.startsWith(start))
                    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
                return message.startsWith(start);
            },
            true);
    };
    // The folder is opened to everyone, so only the file's own mode stands in the way.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    // With mode 0, nobody without privileges can read the file.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    EXPECT_TRUE(failsWith(u"Impossibile leggere il database Access '"_s + file + u"'"_s));
    expectUntouched(file, bytes, {u"PRABIL.MDB"_s});

    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    // The file is readable again, but a 0555 folder lets nobody without privileges create the
    // temporary file.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    EXPECT_TRUE(failsWith(u"Impossibile creare un file temporaneo nella cartella '"_s +
                          folder.path() + u"': "_s));
    // Owner write comes back, so the last check can proceed and the temporary folder can be
    // removed.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0700), 0);
    expectUntouched(file, bytes, {u"PRABIL.MDB"_s});
}

} // namespace
} // namespace kovaconf::testing
