// The municipalities on the "Tabelle" page: the fields of a record with its hidden code,
// the stored placeholders, the typing in capitals and the search.
#include "TablesPageFixture.h"
#include "dialog/DialogState.h"

#include <QKeyEvent>
#include <QTableView>

namespace {

using kovaconf::testing::PromptRecord;
using kovaconf::testing::TablesPageFixture;
using kovaconf::widgets::MsgBoxResult;
namespace msgbox = kovaconf::widgets::msgbox;

// Adds helpers on top of TablesPageFixture, whose page opens on the municipalities table; the
// tests drive it through named controls as a user would.
class MunicipalitiesTest : public TablesPageFixture {
protected:
    // The five fields: code, name, province, postal code, tax-code identifier.
    QStringList fields() const {
        // The tests compare this list with literal five-element lists, so a new field has to be
        // added here and to every expectation.
        return {text("txtcod"), text("txtloc"), text("txtpv"), text("txtcap"), text("txtcodfis")};
    }

    void search(const QString& answer) {
        // The answer is queued before the click because cmddb_3 opens the input box at once and
        // takes the queued text as the typed fragment.
        prompt.answerText(answer);
        click("cmddb_3");
    }

    QString currentName() const {
        // Reads the recordset's current record, not the text box, so it shows where the search
        // left Adocom.
        return page->Adocom()->field(QStringLiteral("DESCRIZIONE")).toString();
    }
};

} // namespace

TEST_F(MunicipalitiesTest, ARowShowsTheRecordWithItsHiddenCode) {
    // Row 1, not row 0, so the record shown is the second in the grid's order.
    clickRow("DataGridCom", 1);
    EXPECT_EQ(fields(),
              (QStringList{QStringLiteral("098001"), QStringLiteral("ABBADIA CERRETO"),
                           QStringLiteral("LO"), QStringLiteral("26834"), QStringLiteral("A004")}));
    // The code is loaded into txtcod but the box stays hidden; the other fields stay disabled
    // until Nuovo or Modifica.
    EXPECT_FALSE(visible("txtcod"));
    for (const char* field : {"txtloc", "txtpv", "txtcap", "txtcodfis"})
        EXPECT_FALSE(enabled(field)) << field;
    EXPECT_TRUE(enabled("cmddb_1"));
    EXPECT_TRUE(enabled("cmddb_2"));
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(MunicipalitiesTest, ANewMunicipalityWithoutCodeOrPostalCodeStoresThePlaceholders) {
    click("cmddb_0");
    // Nuovo puts a single space in the hidden code box and empties the other four; focus then
    // lands on the name.
    EXPECT_EQ(fields(), (QStringList{QStringLiteral(" "), {}, {}, {}, {}}));
    EXPECT_EQ(page->focusWidget(), control(*page, "txtloc"));
    type("txtloc", QStringLiteral("nuovo comune"));
    type("txtpv", QStringLiteral("xx"));
    type("txtcodfis", QStringLiteral("z999"));
    // Name and province arrive in capitals, while the tax-code identifier keeps the lower case it
    // was typed in; the postal code is left empty on purpose.
    EXPECT_EQ(fields(), (QStringList{QStringLiteral(" "),
                                     QStringLiteral("NUOVO COMUNE"),
                                     QStringLiteral("XX"),
                                     {},
                                     QStringLiteral("z999")}));
    prompt.answer(MsgBoxResult::Yes);
    click("cmdreg_0");
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Confermi la registrazione ?")});
    // The blank code is stored as three spaces and the empty postal code as one space: these are
    // the placeholders the test name refers to.
    EXPECT_EQ(anagrafico(QStringLiteral("SELECT CODICE, CAP, IDCODFIS, CODICEPV FROM TAB_COMUNI "
                                        "WHERE DESCRIZIONE = 'NUOVO COMUNE'")),
              (QList<QVariantList>{{QStringLiteral("   "), QStringLiteral(" "),
                                    QStringLiteral("z999"), QStringLiteral("XX")}}));
    // After a save the form goes back to the empty state left by Nuovo, with a one-space code,
    // locked fields and NuovoRecord cleared.
    EXPECT_EQ(fields(), (QStringList{QStringLiteral(" "), {}, {}, {}, {}}));
    EXPECT_FALSE(enabled("txtloc"));
    EXPECT_FALSE(enabled("cmdreg_0"));
    EXPECT_FALSE(enabled("cmddb_1"));
    EXPECT_FALSE(state.NuovoRecord);

    search(QStringLiteral("NUOVO COMUNE"));
    // Searching the saved row back shows the stored placeholders as they are: three spaces in the
    // code and one in the postal code.
    EXPECT_EQ(fields(),
              (QStringList{QStringLiteral("   "), QStringLiteral("NUOVO COMUNE"),
                           QStringLiteral("XX"), QStringLiteral(" "), QStringLiteral("z999")}));
}

// With only the name filled, the required-field message comes before any confirmation, so the
// single record is that check, nothing is written and the edit stays open.
TEST_F(MunicipalitiesTest, TheMunicipalitiesCheckBeforeTheyAsk) {
    click("cmddb_0");
    type("txtloc", QStringLiteral("NUOVO"));
    click("cmdreg_0");
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records().front().text, QStringLiteral("Immettere i campi obbligatori"));
    EXPECT_EQ(prompt.records().front().title, QStringLiteral("QUARO  - Configurazione"));
    EXPECT_EQ(prompt.records().front().style, msgbox::vbInformation);
    EXPECT_TRUE(state.NuovoRecord);
    EXPECT_TRUE(enabled("txtloc"));
    EXPECT_TRUE(anagrafico(QStringLiteral("SELECT * FROM TAB_COMUNI WHERE DESCRIZIONE = 'NUOVO'"))
                    .isEmpty());
}

// Modifica keeps the existing code, 058091, instead of writing the placeholder that a new record
// gets.
TEST_F(MunicipalitiesTest, ModifyKeepsTheRecordsCode) {
    search(QStringLiteral("ROMA"));
    ASSERT_EQ(text("txtcod"), QStringLiteral("058091"));
    click("cmddb_1");
    type("txtcap", QStringLiteral("00100"));
    prompt.answer(MsgBoxResult::Yes);
    click("cmdreg_0");
    EXPECT_EQ(anagrafico(QStringLiteral("SELECT CODICE, CAP FROM TAB_COMUNI WHERE DESCRIZIONE = "
                                        "'ROMA'")),
              (QList<QVariantList>{{QStringLiteral("058091"), QStringLiteral("00100")}}));
}

// Lower-case fragments find the same upper-case name, so the match ignores case; the byte-escaped
// pair is read with fromUtf8 like the others.
TEST_F(MunicipalitiesTest, TheSearchStandsOnTheFirstNameBeginningWithTheFragment) {
    const struct {
        const char* answer;
        const char* found;
    } cases[] = {
        {"L'AQ", "L'AQUILA"},
        {"l'aq", "L'AQUILA"},
        {"FORLI", "FORLIMPOPOLI"},
        {"forl\xC3\xAC", "FORL\xC3\x8C"},
        {"san giovanni", "SAN GIOVANNI A PIRO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case starts from the same row, so the position found does not depend on the
        // previous case.
        clickRow("DataGridCom", 2);
        search(QString::fromUtf8(c.answer));
        EXPECT_EQ(currentName(), QString::fromUtf8(c.found));
        EXPECT_EQ(text("txtloc"), QString::fromUtf8(c.found));
        // The grid's selected row has to follow the recordset's current row.
        EXPECT_EQ(gridRow("DataGridCom"), page->Adocom()->currentRow());
        // The row count stays at the full table for every case, so the search moves the cursor
        // instead of filtering the rows.
        EXPECT_EQ(control<QTableView>(*page, "DataGridCom")->model()->rowCount(), 7904);
    }
    // No message box appeared for any case, and the first prompt recorded is the search's input
    // box with its own text and title.
    EXPECT_TRUE(prompt.messages().isEmpty());
    ASSERT_FALSE(prompt.records().empty());
    EXPECT_EQ(prompt.records().front().kind, PromptRecord::Kind::InputBox);
    EXPECT_EQ(prompt.records().front().text,
              QStringLiteral("Indicare il comune od un suo frammento :"));
    EXPECT_EQ(prompt.records().front().title, QStringLiteral("Ricerca Comuni"));
}

TEST_F(MunicipalitiesTest, ASearchWithoutMatchSaysSo) {
    search(QStringLiteral("ZZZ"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Comune non trovato ")});
    EXPECT_EQ(prompt.records().back().title, QStringLiteral("Informazione"));
    EXPECT_EQ(prompt.records().back().style, msgbox::vbOKOnly);
    // With no match the grid is left without a current row, reported as -1.
    EXPECT_EQ(gridRow("DataGridCom"), -1);
}

TEST_F(MunicipalitiesTest, AnEmptyAnswerShowsTheWholeTableFromItsFirstRow) {
    clickRow("DataGridCom", 5);
    // Starting from row 5, an empty answer brings the recordset and the grid back to row 0.
    search(QString());
    EXPECT_EQ(page->Adocom()->currentRow(), 0);
    EXPECT_EQ(gridRow("DataGridCom"), 0);
    EXPECT_EQ(currentName(), QStringLiteral("ABANO TERME"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(MunicipalitiesTest, TypingInCapitalsAppliesToNameAndProvinceOnly) {
    click("cmddb_0");
    type("txtloc", QStringLiteral("sant'elia"));
    type("txtpv", QStringLiteral("fr"));
    type("txtcap", QStringLiteral("03a"));
    type("txtcodfis", QStringLiteral("i321"));
    EXPECT_EQ(fields(),
              (QStringList{QStringLiteral(" "), QStringLiteral("SANT'ELIA"), QStringLiteral("FR"),
                           QStringLiteral("03a"), QStringLiteral("i321")}));
    type("txtpv", QStringLiteral("abc"));
    // The province box takes two characters, so the third typed letter is dropped and abc becomes
    // AB.
    EXPECT_EQ(text("txtpv"), QStringLiteral("AB"));
}
