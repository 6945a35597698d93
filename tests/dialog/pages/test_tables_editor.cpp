// The shared editor of the "Tabelle" page on the virtual stamp-duty authorisations: the
// table switch, the command row, the registration, the cancel and the deletion.
#include "DatabaseFixture.h"
#include "TablesPageFixture.h"
#include "WriteLock.h"
#include "dialog/DialogState.h"
#include "platform/PrefixSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

using kovaconf::testing::PromptRecord;
using kovaconf::testing::TablesPageFixture;
using kovaconf::widgets::MsgBoxResult;
namespace msgbox = kovaconf::widgets::msgbox;

// Titles shared by the tests: confirmations carry informazione, while required-field checks and
// write failures carry configurazione.
const QString informazione = QStringLiteral("Informazione");
const QString configurazione = QStringLiteral("QUARO  - Configurazione");

// Drives the stamp-duty half of the shared editor through named controls; the helpers read the
// database behind pratiche so the checks see what was really written.
class TablesEditorTest : public TablesPageFixture {
protected:
    // opttab_1 switches the shared editor to the stamp-duty table, and opttab_0 switches it back
    // to the municipalities.
    void selectBollo() const { click("opttab_1"); }

    // Binds the page again on connections that wait 50 ms for another program's lock.
    void waitBrieflyForLocks() const {
        // The value is written before bind, so the rebinding picks it up; a held WriteLock then
        // makes a write fail after the short wait instead of stalling the test.
        kovaconf::platform::PrefixSettings::setValue(QStringLiteral("database/busyTimeout"), 50);
        page->bind();
    }

    int bolloCount() const {
        // Counts rows straight from the table, not from the grid or the recordset; the demo data
        // starts with 5 rows, the base the later counts build on.
        return pratiche(QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE"))
            .first()
            .first()
            .toInt();
    }

    // The enabled state of the command row: Modifica and Rimuovi, Memorizza and Annulla.
    void expectCommands(bool modifyAndRemove, bool storeAndCancel) const {
        EXPECT_EQ(enabled("cmddb_1"), modifyAndRemove);
        EXPECT_EQ(enabled("cmddb_2"), modifyAndRemove);
        EXPECT_EQ(enabled("cmdreg_0"), storeAndCancel);
        EXPECT_EQ(enabled("cmdreg_1"), storeAndCancel);
    }

    // Checks the enabled state and the text of the three stamp-duty fields together: province,
    // authorisation details and province code.
    void expectBolloFields(bool enabledFields, const QString& provincia, const QString& estremi,
                           const QString& pv) const {
        for (const char* field : {"txtprov", "txtest", "txtpve"})
            EXPECT_EQ(enabled(field), enabledFields) << field;
        EXPECT_EQ(text("txtprov"), provincia);
        EXPECT_EQ(text("txtest"), estremi);
        EXPECT_EQ(text("txtpve"), pv);
    }

    // type replaces each field's text through keystrokes, so the boxes' own key handling applies
    // to what ends up in them.
    void typeAuthorisation(const QString& provincia, const QString& estremi, const QString& pv) {
        type("txtprov", provincia);
        type("txtest", estremi);
        type("txtpve", pv);
    }
};

} // namespace

TEST_F(TablesEditorTest, OpensOnTheMunicipalitiesAndSwitchesTables) {
    EXPECT_TRUE(control<QRadioButton>(*page, "opttab_0")->isChecked());
    for (const char* shown : {"DataGridCom", "Framcom", "cmddb_3"})
        EXPECT_TRUE(visible(shown)) << shown;
    for (const char* hidden : {"DataGridBollo", "Framestr", "txtcod"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    // With no municipality row selected, the whole command row starts disabled.
    expectCommands(false, false);

    selectBollo();
    for (const char* shown : {"DataGridBollo", "Framestr"})
        EXPECT_TRUE(visible(shown)) << shown;
    for (const char* hidden : {"DataGridCom", "Framcom", "cmddb_3"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    expectBolloFields(false, {}, {}, {});

    // Clicking a row fills the fields but keeps them read-only, and only Modifica and Rimuovi come
    // on.
    clickRow("DataGridBollo", 1);
    expectBolloFields(false, QStringLiteral("MILANO"),
                      QStringLiteral("Aut. n. 3/4567 del 20/03/2001 Agenzia delle Entrate - "
                                     "Direzione Regionale della Lombardia"),
                      QStringLiteral("MI"));
    expectCommands(true, false);

    // Back on the municipalities, where no row has been chosen, the commands are all disabled
    // again.
    click("opttab_0");
    EXPECT_TRUE(visible("DataGridCom"));
    expectCommands(false, false);
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(TablesEditorTest, ANewAuthorisationKeepsWhatIsTypedAcrossRowChangesAndIsStoredTrimmed) {
    selectBollo();
    // A row is selected before Nuovo to show that Nuovo empties the fields rather than keeping the
    // selected record.
    clickRow("DataGridBollo", 0);
    click("cmddb_0");
    EXPECT_TRUE(state.NuovoRecord);
    expectBolloFields(true, {}, {}, {});
    expectCommands(false, true);
    EXPECT_EQ(page->focusWidget(), control(*page, "txtprov"));

    typeAuthorisation(QStringLiteral("  bolzano "), QStringLiteral(" Aut. n. 1\n  del 2003  "),
                      QStringLiteral("BZ"));
    // While NuovoRecord is set, clicking another row does not overwrite the typed fields; even
    // their blanks stay as typed.
    clickRow("DataGridBollo", 3);
    expectBolloFields(true, QStringLiteral("  bolzano "),
                      QStringLiteral(" Aut. n. 1\n  del 2003  "), QStringLiteral("BZ"));
    expectCommands(false, true);

    // Yes is queued before the click so the confirmation returns at once.
    prompt.answer(MsgBoxResult::Yes);
    click("cmdreg_0");
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records().front().text, QStringLiteral("Confermi la registrazione ?"));
    EXPECT_EQ(prompt.records().front().title, informazione);
    EXPECT_EQ(prompt.records().front().style, msgbox::vbYesNo);
    // Only leading and trailing blanks are trimmed from the stored values: " Aut. n. 1\n  del 2003
    // " becomes "Aut. n. 1\n  del 2003", keeping the newline and the inner spaces.
    EXPECT_EQ(
        pratiche(QStringLiteral("SELECT PROVINCIA, ESTREMI_AUTORIZZAZIONE, CODPRV FROM "
                                "BOLLO_VIRTUALE WHERE CODPRV = 'BZ'")),
        (QList<QVariantList>{{QStringLiteral("bolzano"), QStringLiteral("Aut. n. 1\n  del 2003"),
                              QStringLiteral("BZ")}}));
    EXPECT_FALSE(state.NuovoRecord);
    expectBolloFields(false, {}, {}, {});
    expectCommands(false, false);
    // The 5 demo rows plus the new one give 6 in the recordset.
    EXPECT_EQ(page->adobollo()->recordCount(), 6);
}

// Unlike the municipalities, this table asks first: a No stops before any check, and only a Yes
// reaches the required-field message.
TEST_F(TablesEditorTest, TheStampDutyTableAsksBeforeItChecks) {
    selectBollo();
    click("cmddb_0");
    type("txtprov", QStringLiteral("BOLZANO"));
    prompt.answer(MsgBoxResult::No);
    click("cmdreg_0");
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Confermi la registrazione ?")});
    prompt.clear();

    prompt.answer(MsgBoxResult::Yes);
    click("cmdreg_0");
    EXPECT_EQ(prompt.messages(), (QStringList{QStringLiteral("Confermi la registrazione ?"),
                                              QStringLiteral("Immettere i campi obbligatori")}));
    EXPECT_EQ(prompt.records().back().title, configurazione);
    EXPECT_EQ(prompt.records().back().style, msgbox::vbInformation);
    // The check stopped the write: the count stays at 5 and the edit stays open with what was
    // typed.
    EXPECT_EQ(bolloCount(), 5);
    EXPECT_TRUE(state.NuovoRecord);
    expectBolloFields(true, QStringLiteral("BOLZANO"), {}, {});
    expectCommands(false, true);
}

TEST_F(TablesEditorTest, ModifyRewritesTheShownRecordOnly) {
    // Copying the RM row gives two records with the same province code; the page is then bound
    // again so the grid shows both.
    pratiche(QStringLiteral("INSERT INTO BOLLO_VIRTUALE SELECT * FROM BOLLO_VIRTUALE WHERE "
                            "CODPRV = 'RM'"));
    page->bind();
    selectBollo();
    clickRow("DataGridBollo", 4);
    ASSERT_EQ(text("txtprov"), QStringLiteral("ROMA"));
    click("cmddb_1");
    EXPECT_FALSE(state.NuovoRecord);
    // Modifica leaves all four commands on, while Nuovo turns Modifica and Rimuovi off.
    expectCommands(true, true);
    EXPECT_EQ(text("txtprov"), QStringLiteral("ROMA"));
    EXPECT_TRUE(enabled("txtest"));
    type("txtest", QStringLiteral("Aut. n. 7 del 2024 "));
    prompt.answer(MsgBoxResult::Yes);
    click("cmdreg_0");
    // Only one of the two RM rows changed, so the update hits the shown record and not every row
    // with that CODPRV; the trailing blank of the typed details is trimmed.
    EXPECT_EQ(pratiche(QStringLiteral("SELECT ESTREMI_AUTORIZZAZIONE FROM BOLLO_VIRTUALE WHERE "
                                      "CODPRV = 'RM' ORDER BY ESTREMI_AUTORIZZAZIONE")),
              (QList<QVariantList>{{QStringLiteral("Aut. n. 204354/01 del 06/12/2001 Agenzia delle "
                                                   "Entrate - Ufficio di Roma 1")},
                                   {QStringLiteral("Aut. n. 7 del 2024")}}));
    expectBolloFields(false, {}, {}, {});
    expectCommands(false, false);
}

TEST_F(TablesEditorTest, CancelEmptiesTheFieldsAndWritesNothing) {
    selectBollo();
    click("cmddb_0");
    typeAuthorisation(QStringLiteral("BOLZANO"), QStringLiteral("Aut."), QStringLiteral("BZ"));
    // cmdreg_1 is Annulla; it asks nothing before emptying the fields.
    click("cmdreg_1");
    expectBolloFields(false, {}, {}, {});
    expectCommands(false, false);
    EXPECT_FALSE(state.NuovoRecord);
    EXPECT_EQ(bolloCount(), 5);

    // After the cancel, a row click behaves as it did before Nuovo.
    clickRow("DataGridBollo", 2);
    EXPECT_EQ(text("txtprov"), QStringLiteral("PADOVA"));
    expectCommands(true, false);
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(TablesEditorTest, RemoveAsksAndDeletesTheCurrentOfTwoIdenticalRecordsOnly) {
    // Two identical rows with no column to tell them apart, so the delete has to remove only the
    // current one.
    for (int i = 0; i < 2; ++i)
        pratiche(QStringLiteral("INSERT INTO BOLLO_VIRTUALE VALUES ('BOLZANO', 'Aut. 1', 'BZ')"));
    page->bind();
    selectBollo();
    clickRow("DataGridBollo", 0);
    ASSERT_EQ(text("txtprov"), QStringLiteral("BOLZANO"));

    prompt.answer(MsgBoxResult::No);
    click("cmddb_2");
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Confermi la cancellazione ?")});
    EXPECT_EQ(prompt.records().front().title, informazione);
    EXPECT_EQ(prompt.records().front().style, msgbox::vbYesNo);
    // After a No the count stays at 7, and the editor is left with empty, enabled fields and all
    // four commands on.
    EXPECT_EQ(bolloCount(), 7);
    EXPECT_FALSE(state.NuovoRecord);
    expectBolloFields(true, {}, {}, {});
    expectCommands(true, true);

    prompt.answer(MsgBoxResult::Yes);
    click("cmddb_2");
    // 7 minus one gives 6, and one BZ row is left.
    EXPECT_EQ(bolloCount(), 6);
    EXPECT_EQ(pratiche(QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE WHERE CODPRV = 'BZ'"))
                  .first()
                  .first()
                  .toInt(),
              1);
    // The grid moves on to the next record, which the fields show.
    EXPECT_EQ(gridRow("DataGridBollo"), 0);
    expectBolloFields(false, QStringLiteral("BOLZANO"), QStringLiteral("Aut. 1"),
                      QStringLiteral("BZ"));
}

TEST_F(TablesEditorTest, ADeletionUnderAnotherProgramsLockIsReportedAndLosesNothing) {
    waitBrieflyForLocks();
    selectBollo();
    clickRow("DataGridBollo", 2);
    {
        // The lock lives only for the click's scope, so the delete meets it and its failure is
        // reported while it is held.
        const kovaconf::testing::WriteLock lock(state.connections.cnPra().dataSource());
        prompt.answer(MsgBoxResult::Yes);
        click("cmddb_2");
    }
    // Two records: the confirmation, then the failure.
    ASSERT_EQ(prompt.records().size(), 2u);
    const PromptRecord& failure = prompt.records().back();
    EXPECT_TRUE(failure.text.startsWith(QStringLiteral("Impossibile cancellare il record.\n")));
    EXPECT_TRUE(failure.text.contains(QStringLiteral("bloccato"))) << failure.text.toStdString();
    EXPECT_EQ(failure.title, configurazione);
    EXPECT_EQ(failure.style, msgbox::vbCritical);
    // Table and recordset both still hold 5 rows, and the grid stays on row 2.
    EXPECT_EQ(bolloCount(), 5);
    EXPECT_EQ(page->adobollo()->recordCount(), 5);
    EXPECT_EQ(gridRow("DataGridBollo"), 2);
}

TEST_F(TablesEditorTest, AFailedWriteIsReportedAndTheEditStaysOpen) {
    waitBrieflyForLocks();
    selectBollo();
    click("cmddb_0");
    typeAuthorisation(QStringLiteral("BOLZANO"), QStringLiteral("Aut. 9"), QStringLiteral("BZ"));
    {
        const kovaconf::testing::WriteLock lock(state.connections.cnPra().dataSource());
        prompt.answer(MsgBoxResult::Yes);
        click("cmdreg_0");
    }
    ASSERT_EQ(prompt.records().size(), 2u);
    EXPECT_TRUE(prompt.records().back().text.startsWith(
        QStringLiteral("Impossibile registrare il record")));
    EXPECT_EQ(prompt.records().back().style, msgbox::vbCritical);
    EXPECT_EQ(bolloCount(), 5);
    EXPECT_TRUE(state.NuovoRecord);
    expectBolloFields(true, QStringLiteral("BOLZANO"), QStringLiteral("Aut. 9"),
                      QStringLiteral("BZ"));
    expectCommands(false, true);

    // With the lock gone, a second Yes on the edit that stayed open writes the row: 5 becomes 6.
    prompt.answer(MsgBoxResult::Yes);
    click("cmdreg_0");
    EXPECT_EQ(bolloCount(), 6);
    EXPECT_FALSE(state.NuovoRecord);
}

TEST_F(TablesEditorTest, DeletingTheLastAuthorisationLeavesTheFieldsEmpty) {
    // Leaving only the MI row means the deletion below empties the table.
    pratiche(QStringLiteral("DELETE FROM BOLLO_VIRTUALE WHERE CODPRV <> 'MI'"));
    page->bind();
    selectBollo();
    clickRow("DataGridBollo", 0);
    prompt.answer(MsgBoxResult::Yes);
    click("cmddb_2");
    EXPECT_EQ(bolloCount(), 0);
    // Only the confirmation is shown; emptying the table brings no further message.
    EXPECT_EQ(prompt.records().size(), 1u);
    expectBolloFields(false, {}, {}, {});
    EXPECT_FALSE(enabled("cmddb_1"));
    EXPECT_FALSE(enabled("cmddb_2"));
}

TEST_F(TablesEditorTest, SwitchingTablesDuringANewRecordKeepsIt) {
    // Nuovo is pressed on the municipalities; switching tables keeps NuovoRecord set, a stamp-duty
    // row click shows no record and does not enable Modifica, and back on the municipalities the
    // typed name is still there but locked.
    click("cmddb_0");
    type("txtloc", QStringLiteral("NUOVO"));
    selectBollo();
    EXPECT_TRUE(state.NuovoRecord);
    expectCommands(false, true);
    clickRow("DataGridBollo", 1);
    expectBolloFields(false, {}, {}, {});
    EXPECT_FALSE(enabled("cmddb_1"));
    click("opttab_0");
    EXPECT_EQ(text("txtloc"), QStringLiteral("NUOVO"));
    EXPECT_FALSE(enabled("txtloc"));
    EXPECT_TRUE(state.NuovoRecord);
}

TEST_F(TablesEditorTest, EveryFieldTakesAtMostItsLongestInput) {
    const struct {
        const char* field;
        int longest;
    } fields[] = {{"txtloc", 35},  {"txtpv", 2},    {"txtcap", 5}, {"txtcodfis", 4},
                  {"txtprov", 50}, {"txtest", 255}, {"txtpve", 2}};
    // 300 characters is more than any field's limit, so each paste is cut to that field's maximum.
    const QString tooLong(300, u'X');
    QApplication::clipboard()->setText(tooLong);
    click("cmddb_0");
    selectBollo();
    // Nuovo is pressed on each table so both sets of fields belong to a new record before the
    // pastes.
    click("cmddb_0");
    for (const auto& f : fields) {
        QWidget* widget = control(*page, f.field);
        // A field that is not a line edit is taken to be a plain-text edit.
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->paste();
        else
            qobject_cast<QPlainTextEdit*>(widget)->paste();
        EXPECT_EQ(text(f.field).size(), f.longest) << f.field;
    }
}

TEST_F(TablesEditorTest, AnAuthorisationGrowsToShowItsWrappedDetails) {
    QString details;
    // Forty repeats make the details long enough to wrap over several lines.
    for (int i = 0; i < 40; ++i)
        details += QStringLiteral("Aut. n. %1 ").arg(i);
    // runSql binds the details as a parameter, so the text needs no quoting inside the SQL.
    kovaconf::testing::runSql(state.connections.cnPra().dataSource(),
                              QStringLiteral("UPDATE BOLLO_VIRTUALE SET ESTREMI_AUTORIZZAZIONE = ? "
                                             "WHERE CODPRV = 'MI'"),
                              {details});
    page->bind();
    selectBollo();
    auto* grid = control<QTableView>(*page, "DataGridBollo");
    const int line = grid->fontMetrics().height();
    // Row 1 holds MI, and its height has to exceed three lines of the grid's font.
    EXPECT_GT(grid->rowHeight(1), 3 * line);
    click("opttab_0");
    // Switching away and back checks that the taller row is still there once the grid is shown
    // again.
    selectBollo();
    EXPECT_GT(grid->rowHeight(1), 3 * line);
}
