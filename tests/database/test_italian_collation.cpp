/*
 * Checks the Italian ordering of compareItalian in two ways: directly, and as the ordering a
 * database applies to ORDER BY on name columns. The first test runs each pair in both directions
 * and compares only signs, so any magnitude passes as long as swapping the arguments flips the
 * result. The database tests fill TAB_COMUNI through the fixture's sql helper, read it back
 * through a DataControl, and compare the row order with a fixed list or with compareItalian
 * itself. The last test checks that registering the collation is refused on a default
 * QSqlDatabase.
 */
#include "DatabaseFixture.h"
#include "database/DataControl.h"
#include "database/ItalianCollation.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

using kovaconf::database::compareItalian;
using kovaconf::database::DataControl;
using kovaconf::demo::DemoDatabase;
using kovaconf::demo::DemoRows;

namespace {

// Folds any comparison result to -1, 0 or 1, so the tests don't depend on the magnitude
// compareItalian returns; for example, -7 gives 0 - 1 = -1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

TEST(ItalianCollation, AccentsAndCaseComeAfterTheLetters) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Each row gives the expected sign of comparing a with b. Letters decide first: "FORLI" is a
    // prefix of "FORLIMPOPOLI", so it comes first. An accent only breaks a tie: "FORLI" comes
    // before "FORLÌ". The apostrophe counts and sorts before a letter, so "L'AQUILA" comes before
    // "LA LOGGIA". "ÀGLIE" sorts as an A, before "ZUNGRI".
    const Case cases[] = {
        {"FORLÌ", "FORLIMPOPOLI", -1},
        {"FORLÌ DEL SANNIO", "FORLIMPOPOLI", -1},
        {"FORLÌ", "FORLÌ DEL SANNIO", -1},
        {"FORLI", "FORLÌ", -1},
        {"forlì", "FORLIMPOPOLI", -1},
        {"CANTÙ", "CANTUCCI", -1},
        {"ÉRBA", "ERBE", -1},
        {"L'AQUILA", "LA LOGGIA", -1},
        {"ZUNGRI", "ÀGLIE", 1},
        {"ROMA", "ROMA", 0},
        {"", "A", -1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        // Labels any failure below with the pair that caused it.
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sign(compareItalian(a, b)), c.expected);
        // The swapped call must give the opposite sign; an equal pair must stay at 0.
        EXPECT_EQ(sign(compareItalian(b, a)), -c.expected);
    }
    // Texts that differ only in case still have an order of their own.
    EXPECT_NE(compareItalian(u"Forlì", u"FORLÌ"), 0);
}

// An empty subclass gives these tests their own fixture name while they use the fixture's
// createDatabase and sql helpers.
class ItalianCollationDatabase : public kovaconf::testing::DatabaseFixture {};

TEST_F(ItalianCollationDatabase, TheNameColumnsSortAsAnItalianUserExpects) {
    // With DemoRows::None the table holds only the seven names inserted below, so the expected
    // list is the whole result.
    const QString file = createDatabase(DemoDatabase::Anagrafico, DemoRows::None);
    const char* names[] = {"FORLIMPOPOLI", "FORLÌ DEL SANNIO", "Forlì", "FORLI", "ERBE",
                           "ÉRBA",         "ABANO TERME"};
    for (const char* name : names)
        sql(file, QStringLiteral("INSERT INTO TAB_COMUNI (DESCRIZIONE) VALUES (?)"),
            {QString::fromUtf8(name)});

    DataControl control;
    control.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                file);
    control.setRecordSource(QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE"));
    control.refresh();
    QStringList order;
    // Column 1 is read as the name column, matching the DESCRIZIONE values inserted above.
    for (int row = 0; row < control.recordCount(); ++row)
        order.append(control.value(row, 1).toString());
    // "ÉRBA" comes before "ERBE" because ERBA < ERBE on the letters and the accent is not weighed
    // first. "FORLI" comes before "Forlì" because the letters tie and only the accent and case
    // differ. "Forlì" comes before "FORLÌ DEL SANNIO" as its prefix.
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("ABANO TERME"), QStringLiteral("ÉRBA"),
                           QStringLiteral("ERBE"), QStringLiteral("FORLI"), QStringLiteral("Forlì"),
                           QStringLiteral("FORLÌ DEL SANNIO"), QStringLiteral("FORLIMPOPOLI")}));
}

TEST_F(ItalianCollationDatabase, TheDemoMunicipalitiesFollowTheCollation) {
    DataControl control;
    control.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                createDatabase(DemoDatabase::Anagrafico));
    control.setRecordSource(QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE"));
    control.refresh();
    // Checks every adjacent pair of the full demo list. The ASSERT stops at the first pair out of
    // order and reports its row.
    for (int row = 1; row < control.recordCount(); ++row)
        ASSERT_LE(
            compareItalian(control.value(row - 1, 1).toString(), control.value(row, 1).toString()),
            0)
            << row;
    // find moves the current row to a matching record, so comparing the two current rows checks
    // where the engine placed FORLÌ against FORLIMPOPOLI.
    control.find(QStringLiteral("[descrizione] like 'FORLÌ%'"));
    const int forli = control.currentRow();
    control.find(QStringLiteral("[descrizione] like 'FORLIMPOPOLI%'"));
    EXPECT_LT(forli, control.currentRow());
}

TEST(ItalianCollation, OnlyAnOpenSqliteConnectionTakesIt) {
    // A default-constructed QSqlDatabase has no driver and is not open, so registration must
    // return false.
    EXPECT_FALSE(kovaconf::database::registerItalianCollation(QSqlDatabase()));
}
