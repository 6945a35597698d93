// The SQLite side of a conversion: names kept as they are (blanks and quotes included), the
// column types, the primary key and the indexes, and values of every kind stored as given.
#include "JetFixture.h"
#include "database/jet/SqliteCopy.h"
#include "database/jet/SqliteSchema.h"
#include "platform/KovaError.h"

#include <QFile>

namespace kovaconf::testing {
namespace {

using namespace database::jet;
using namespace Qt::StringLiterals;

// Builds one table holding each JetType once, under a name with a blank and double quotes. It has
// a primary key on column 0 and a unique index over columns 1 and 9, the second of them
// descending.
JetTable tableWithEveryType() {
    JetTable table;
    table.name = QStringLiteral("Tabella con \"spazi\"");
    table.columns = {
        {QStringLiteral("Codice cliente"), JetType::LongInteger, 0},
        {QStringLiteral("Descrizione"), JetType::Text, 50},
        {QStringLiteral("Note"), JetType::Memo, 0},
        {QStringLiteral("Attivo"), JetType::Boolean, 0},
        {QStringLiteral("Byte"), JetType::Byte, 0},
        {QStringLiteral("Intero"), JetType::Integer, 0},
        {QStringLiteral("Importo"), JetType::Currency, 0},
        {QStringLiteral("Singolo"), JetType::Single, 0},
        {QStringLiteral("Doppio"), JetType::Double, 0},
        {QStringLiteral("Data"), JetType::DateTime, 0},
        {QStringLiteral("Firma"), JetType::Binary, 16},
        {QStringLiteral("Oggetto OLE"), JetType::LongBinary, 0},
        {QStringLiteral("Guid"), JetType::Guid, 0},
        {QStringLiteral("Decimale"), JetType::Decimal, 0},
    };
    table.indexes = {
        {QStringLiteral("PrimaryKey"), true, true, {0}, {false}},
        {QStringLiteral("Per descrizione"), false, true, {1, 9}, {false, true}},
    };
    return table;
}

// Text and Memo get the ITALIAN collation, and Currency and Decimal become TEXT so their digits
// are stored exactly; Single maps to FLOAT and Guid to VARCHAR(38).
TEST(SqliteSchema, ColumnTypesKeepValuesExact) {
    const JetTable table = tableWithEveryType();
    QStringList types;
    for (const JetColumn& column : table.columns)
        types.append(sqliteColumnType(column));
    EXPECT_EQ(types, (QStringList{u"INTEGER"_s, u"VARCHAR(50) COLLATE ITALIAN"_s,
                                  u"TEXT COLLATE ITALIAN"_s, u"BOOLEAN"_s, u"TINYINT"_s,
                                  u"SMALLINT"_s, u"TEXT"_s, u"FLOAT"_s, u"DOUBLE"_s, u"DATETIME"_s,
                                  u"BLOB"_s, u"BLOB"_s, u"VARCHAR(38)"_s, u"TEXT"_s}));
}

// An index name is the table name, an underscore and the Jet index name. A with B_C and A_B with C
// both give A_B_C, so the second, finding that name in used, becomes A_B_C_2.
TEST(SqliteSchema, IndexNamesAreUniqueAcrossTheDatabase) {
    JetTable first;
    first.name = QStringLiteral("A");
    first.columns = {{QStringLiteral("x"), JetType::Text, 10}};
    first.indexes = {{QStringLiteral("B_C"), false, false, {0}, {false}}};
    JetTable second = first;
    second.name = QStringLiteral("A_B");
    second.indexes = {{QStringLiteral("C"), false, true, {0}, {true}}};
    // used starts with the lowercase forms of both table names, and the same set is passed to both
    // calls.
    QSet<QString> used{QStringLiteral("a"), QStringLiteral("a_b")};
    EXPECT_EQ(createIndexStatements(first, used),
              QStringList{uR"(CREATE INDEX "A_B_C" ON "A" ("x"))"_s});
    EXPECT_EQ(createIndexStatements(second, used),
              QStringList{uR"(CREATE UNIQUE INDEX "A_B_C_2" ON "A_B" ("x" DESC))"_s});
}

class SqliteCopyTest : public JetFixture {};

TEST_F(SqliteCopyTest, KeepsNamesKeysIndexesAndValues) {
    const QString file = path(QStringLiteral("copia.db"));
    const JetTable table = tableWithEveryType();
    // One value for each column, in column order: a multi-line memo, currency as text, a tiny
    // double, a 100 000-byte object, and a decimal with more digits than a double keeps.
    const QVariantList full = {qint64(7),
                               QStringLiteral("Città di Forlì"),
                               QStringLiteral("riga uno\nriga due"),
                               true,
                               qint64(255),
                               qint64(-32768),
                               QStringLiteral("0.1000"),
                               1.1,
                               2.5e-300,
                               QStringLiteral("2004-01-14 18:00:00"),
                               QByteArray("\x00\x01\xfe\xff", 4),
                               QByteArray(100000, '\x7f'),
                               QStringLiteral("{0C6E2E41-3A0E-4B9C-9C3B-2E6F3B8B1A11}"),
                               QStringLiteral("12345678901234567890.12")};
    // In the second row, an empty string, false and an empty byte array stand where the value is
    // not null, and QVariant() nulls stand elsewhere.
    const QVariantList empty = {qint64(8),  QStringLiteral(""), QVariant(),     false,
                                QVariant(), QVariant(),         QVariant(),     QVariant(),
                                QVariant(), QVariant(),         QByteArray(""), QVariant(),
                                QVariant(), QVariant()};
    {
        // The copy lives in its own scope, so it is destroyed before the file is read through
        // another connection.
        SqliteCopy copy(file, QStringLiteral("ORIGINALE.MDB"));
        copy.beginTable(table);
        copy.insert(full);
        copy.insert(empty);
        copy.commit();
    }
    const QString quotedTable = quotedIdentifier(table.name);
    QStringList names;
    for (const QVariantList& column : sql(file, u"PRAGMA table_info("_s + quotedTable + u")"_s)) {
        names.append(column[1].toString());
        // Only "Codice cliente", the primary key's column, has a nonzero pk field.
        EXPECT_EQ(column[5].toInt(), column[1].toString() == u"Codice cliente"_s ? 1 : 0);
    }
    QStringList expectedNames;
    for (const JetColumn& column : table.columns)
        expectedNames.append(column.name);
    EXPECT_EQ(names, expectedNames);

    const QList<QVariantList> indexes = sql(
        file, u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s);
    // The primary key is part of the table, and SQLite's own key indexes have no sql text, so one
    // index remains.
    ASSERT_EQ(indexes.size(), 1);
    // Its name is the table name, an underscore and the Jet index name, with quotes and blanks
    // kept.
    EXPECT_EQ(indexes[0][0].toString(), table.name + u"_Per descrizione"_s);
    EXPECT_TRUE(indexes[0][1].toString().startsWith(u"CREATE UNIQUE INDEX"_s));

    const QList<QVariantList> rows =
        sql(file, u"SELECT *, typeof(\"Importo\"), typeof(\"Data\") FROM "_s + quotedTable +
                      u" ORDER BY rowid"_s);
    ASSERT_EQ(rows.size(), 2);
    for (int i = 0; i < full.size(); ++i) {
        // A bool comes back as the integer 1; every other value is compared in its text form.
        if (full[i].typeId() == QMetaType::Bool)
            EXPECT_EQ(rows[0][i].toInt(), 1);
        else
            EXPECT_EQ(rows[0][i].toString(), full[i].toString()) << i;
    }
    EXPECT_EQ(rows[0][10].toByteArray(), full[10].toByteArray());
    // The 100 000-byte object comes back whole.
    EXPECT_EQ(rows[0][11].toByteArray().size(), 100000);
    EXPECT_EQ(rows[0][14].toString(), u"text"_s);
    EXPECT_EQ(rows[0][15].toString(), u"text"_s);
    // An empty text and an empty binary stay empty, a null stays null.
    EXPECT_FALSE(rows[1][1].isNull());
    EXPECT_EQ(rows[1][1].toString(), u""_s);
    EXPECT_TRUE(rows[1][2].isNull());
    EXPECT_EQ(rows[1][3].toInt(), 0);
    // The empty byte array in the Firma column is not turned into NULL.
    EXPECT_FALSE(rows[1][10].isNull());
    EXPECT_TRUE(rows[1][11].isNull());
}

TEST_F(SqliteCopyTest, TextSortsAsNamesSortInItalian) {
    const QString file = path(QStringLiteral("copia.db"));
    JetTable table;
    table.name = QStringLiteral("Comuni");
    table.columns = {{QStringLiteral("Nome"), JetType::Text, 50}};
    table.indexes = {{QStringLiteral("Nome"), false, false, {0}, {false}}};
    {
        SqliteCopy copy(file, QStringLiteral("ANATELBIL.MDB"));
        copy.beginTable(table);
        for (const QString& name :
             {u"Forlimpopoli"_s, u"FORLÌ DEL SANNIO"_s, u"forlì"_s, u"Faenza"_s})
            copy.insert({name});
        copy.commit();
    }
    QStringList names;
    // ORDER BY uses the ITALIAN collation from the column's declaration.
    for (const QVariantList& row : sql(file, u"SELECT Nome FROM Comuni ORDER BY Nome"_s))
        names.append(row[0].toString());
    // Accents and case do not separate names first, as in Jet's order.
    EXPECT_EQ(names,
              (QStringList{u"Faenza"_s, u"forlì"_s, u"FORLÌ DEL SANNIO"_s, u"Forlimpopoli"_s}));
}

TEST_F(SqliteCopyTest, ADuplicateKeyFailsInItalianNamingTheSource) {
    const QString file = path(QStringLiteral("copia.db"));
    JetTable table;
    table.name = QStringLiteral("T");
    table.columns = {{QStringLiteral("k"), JetType::Text, 10}};
    table.indexes = {{QStringLiteral("PrimaryKey"), true, true, {0}, {false}}};
    // The error names the source given to the constructor, ORIGINALE.MDB, not the SQLite file
    // copia.db.
    SqliteCopy copy(file, QStringLiteral("ORIGINALE.MDB"));
    copy.beginTable(table);
    copy.insert({QStringLiteral("a")});
    try {
        // The second insert of "a" breaks the primary key and must throw a KovaError.
        copy.insert({QStringLiteral("a")});
        FAIL() << "a duplicate key was accepted";
    } catch (const kovaconf::KovaError& error) {
        EXPECT_TRUE(
            error.text().startsWith(u"Impossibile scrivere la copia SQLite di 'ORIGINALE.MDB': "_s))
            << error.text().toStdString();
    }
}

} // namespace
} // namespace kovaconf::testing
