/*
 * Covers coded items, and the readers that build chooser lists from the reference databases. A
 * coded item is a 200-character string: the description takes the first 190 columns, and the code,
 * cut to 10 and trimmed, follows. The province and stamp-duty lists begin with a blank coded item,
 * the import sources with an empty string, and the authorisation choices with no leading entry.
 * The tests check sorting, cutting and trimming, empty tables, case-insensitive column names and
 * the error text for a missing table.
 */
#include "DatabaseFixture.h"
#include "database/CodedItem.h"
#include "database/Connection.h"
#include "database/DataControl.h"
#include "database/ReferenceLists.h"
#include "platform/KovaError.h"

#include <gtest/gtest.h>
#include <memory>

using kovaconf::demo::DemoDatabase;
using kovaconf::demo::DemoRows;
using namespace kovaconf::database;

namespace {

class ReferenceListsTest : public kovaconf::testing::DatabaseFixture {
protected:
    // Each Connection is owned by a unique_ptr in the vector, so a reallocation moves only the
    // pointers and references returned earlier stay valid until the fixture ends.
    const Connection& open(const QString& file) {
        auto connection = std::make_unique<Connection>();
        connection->setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        connection->setMode(adModeReadWrite);
        connection->open();
        m_connections.push_back(std::move(connection));
        return *m_connections.back();
    }

private:
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace

TEST(CodedItem, DescriptionAndCodeInFixedColumns) {
    struct Case {
        QString description;
        QString code;
        QString expectedCode;
    };
    // A 195-character description is cut to 190. A 12-letter code is cut to its first 10, and 190
    // + 10 gives the 200 columns. " E " reads back trimmed as "E", and an empty code reads back
    // empty.
    const Case cases[] = {
        {QStringLiteral("PADOVA"), QStringLiteral("PD"), QStringLiteral("PD")},
        {QString(195, u'X'), QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("ABCDEFGHIJ")},
        {QString(), QStringLiteral(" E "), QStringLiteral("E")},
        {QStringLiteral("BOLLO ASSOLTO ALL'ORIGINE"), QString(), QString()},
    };
    for (const Case& c : cases) {
        const QString item = makeCodedItem(c.description, c.code);
        EXPECT_EQ(item.size(), 200);
        EXPECT_EQ(codedItemDescription(item), c.description.leftJustified(190, u' ', true));
        EXPECT_EQ(codedItemCode(item), c.expectedCode);
    }
    EXPECT_EQ(blankCodedItem(), QString(200, u' '));
    EXPECT_EQ(codedItemCode(blankCodedItem()), QString());
    // A string shorter than the layout reads back an empty code instead of failing.
    EXPECT_EQ(codedItemCode(QStringLiteral("short")), QString());
}

TEST_F(ReferenceListsTest, ProvincesAndModesAreCodedItemsSortedByDescription) {
    const Connection& cnCom = open(createDatabase(DemoDatabase::Comuni));
    const QStringList provinces = readProvinceItems(cnCom);
    // The 108 entries are the blank item plus one per province; index 1 is the first in order.
    ASSERT_EQ(provinces.size(), 108);
    EXPECT_EQ(provinces.first(), blankCodedItem());
    EXPECT_EQ(provinces.at(1), makeCodedItem(QStringLiteral("AGRIGENTO"), QStringLiteral("AG")));
    for (qsizetype i = 1; i < provinces.size(); ++i) {
        EXPECT_EQ(provinces.at(i).size(), 200);
        // The ordering check starts at the pair (1, 2), so the blank item at index 0 is left out.
        if (i > 1) {
            EXPECT_LE(provinces.at(i - 1).compare(provinces.at(i), Qt::CaseInsensitive), 0);
        }
    }
    const QStringList modes = readStampDutyItems(cnCom);
    ASSERT_EQ(modes.size(), 4);
    EXPECT_EQ(modes.at(1),
              makeCodedItem(QStringLiteral("BOLLO ASSOLTO ALL'ORIGINE"), QStringLiteral("O")));
    EXPECT_EQ(codedItemCode(modes.at(2)), QStringLiteral("E"));
    EXPECT_EQ(codedItemCode(modes.at(3)), QStringLiteral("N"));
}

// Rows keep the engine's order: the four demo sources, then the inserts. Each value is cut to 190
// characters before trimming. "   ARCHIVIO " plus 200 Z's is 212 characters; it is cut to 3 spaces
// + 9 + 178 Z's, then trimmed to "ARCHIVIO " plus 178 Z's. In the second insert "TAGLIATO" starts
// past column 190, so only "A" is left. NULL becomes an empty string.
TEST_F(ReferenceListsTest, ImportSourcesKeepEngineOrderCutAndTrimmed) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    sql(file, QStringLiteral("INSERT INTO TAB_ORIGINE_BIL VALUES (?)"),
        {QVariant(QStringLiteral("   ARCHIVIO ") + QString(200, u'Z'))});
    sql(file, QStringLiteral("INSERT INTO TAB_ORIGINE_BIL VALUES (?)"),
        {QVariant(QStringLiteral("  A ") + QString(186, u' ') + QStringLiteral("TAGLIATO"))});
    sql(file, QStringLiteral("INSERT INTO TAB_ORIGINE_BIL VALUES (NULL)"));
    const QStringList items = readImportSourceItems(open(file));
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("CONTABILITA' GENERALE"),
                                  QStringLiteral("GESTIONE BILANCI XBRL"),
                                  QStringLiteral("STUDIO PROFESSIONALE - ARCHIVIO ANAGRAFICHE"),
                                  QStringLiteral("PAGHE E STIPENDI"),
                                  QStringLiteral("ARCHIVIO ") + QString(178, u'Z'),
                                  QStringLiteral("A"), QString()}));
}

TEST_F(ReferenceListsTest, EmptyTablesYieldOnlyTheFirstItem) {
    const Connection& cnCom = open(createDatabase(DemoDatabase::Comuni, DemoRows::None));
    const Connection& cnPra = open(createDatabase(DemoDatabase::Pratiche, DemoRows::None));
    EXPECT_EQ(readProvinceItems(cnCom), QStringList{blankCodedItem()});
    EXPECT_EQ(readStampDutyItems(cnCom), QStringList{blankCodedItem()});
    EXPECT_EQ(readImportSourceItems(cnPra), QStringList{QString()});
    // Unlike the other lists, the authorisation choices have no leading entry, so an empty table
    // gives an empty list.
    EXPECT_TRUE(readAuthorisationChoices(cnPra).isEmpty());
}

TEST_F(ReferenceListsTest, ChooserIsByProvinceCodeWhileTheGridIsByProvince) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    // The NULL authorisation still yields a choice: "BZ: aut. " with nothing after the prefix.
    sql(file, QStringLiteral("INSERT INTO BOLLO_VIRTUALE VALUES ('BOLZANO', NULL, 'BZ')"));
    const QStringList choices = readAuthorisationChoices(open(file));
    ASSERT_EQ(choices.size(), 6);
    EXPECT_EQ(choices.at(0), QStringLiteral("AQ: aut. Aut. n. 1123 del 15/01/2002 Agenzia delle "
                                            "Entrate - Ufficio dell'Aquila"));
    EXPECT_EQ(choices.at(1), QStringLiteral("BZ: aut. "));
    QStringList chooserCodes;
    for (const QString& choice : choices)
        chooserCodes.append(choice.left(2));
    EXPECT_EQ(chooserCodes,
              (QStringList{QStringLiteral("AQ"), QStringLiteral("BZ"), QStringLiteral("MI"),
                           QStringLiteral("PD"), QStringLiteral("RM"), QStringLiteral("TO")}));

    DataControl grid;
    grid.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                             file);
    // The grid sorts by PROVINCIA, so BOLZANO comes before L'AQUILA and BZ leads. The chooser
    // sorts by code, so AQ leads there.
    grid.setRecordSource(QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA"));
    grid.refresh();
    QStringList gridCodes;
    for (int row = 0; row < grid.recordCount(); ++row)
        gridCodes.append(grid.value(row, 2).toString());
    EXPECT_EQ(gridCodes,
              (QStringList{QStringLiteral("BZ"), QStringLiteral("AQ"), QStringLiteral("MI"),
                           QStringLiteral("PD"), QStringLiteral("RM"), QStringLiteral("TO")}));
}

TEST_F(ReferenceListsTest, ColumnNamesMatchWithoutRegardToCase) {
    // The database is created at drive_c/DB inside the prefix, and the same file is then reached
    // as C:\DB\FEDRALKP.MDB through both sql and open.
    prefix.makeDirectory(QStringLiteral("drive_c/DB"));
    const QString file = QStringLiteral("C:\\DB\\FEDRALKP.MDB");
    kovaconf::demo::createDemoDatabase(DemoDatabase::Pratiche,
                                       prefix.path(QStringLiteral("drive_c/DB/FEDRALKP.MDB")),
                                       DemoRows::None);
    // The Pratiche database gets a province table whose columns are named in upper case; the
    // reader must still find them.
    sql(file, QStringLiteral("CREATE TABLE TABELLA_PRV (CODICE TEXT, DESCRIZIONE TEXT)"));
    sql(file, QStringLiteral("INSERT INTO TABELLA_PRV VALUES ('PD', 'PADOVA')"));
    const QStringList items = readProvinceItems(open(file));
    EXPECT_EQ(items.value(1), makeCodedItem(QStringLiteral("PADOVA"), QStringLiteral("PD")));
}

// The Pratiche database has no province table, so readProvinceItems must throw a KovaError whose
// text starts with "Errore sul database '" followed by the file path. FAIL is reached only if
// nothing is thrown.
TEST_F(ReferenceListsTest, AMissingTableFailsNamingTheFile) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    const Connection& cnPra = open(file);
    try {
        readProvinceItems(cnPra);
        FAIL();
    } catch (const kovaconf::KovaError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Errore sul database '") + file))
            << error.text().toStdString();
    }
}
