// The Chambers of Commerce editor of the "Licenza" page on the demo installation: adding,
// replacing and removing entries, the authorisation chooser, the limit of the file, a
// chooser that cannot read its table, and the round trip through QUARO.INI.
#include "DialogFixture.h"
#include "database/CodedItem.h"
#include "dialog/DialogState.h"
#include "dialog/pages/ChambersEditor.h"
#include "dialog/pages/ChambersList.h"
#include "platform/WindowsPath.h"
#include "widgets/CodedCombo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

namespace {

using kovaconf::database::codedItemCode;
using kovaconf::database::makeCodedItem;
using kovaconf::dialog::maxChambers;
using kovaconf::platform::toNativePath;
using kovaconf::testing::DialogFixture;
using kovaconf::widgets::MsgBoxResult;
namespace chambers = kovaconf::dialog::chambers;
namespace msgbox = kovaconf::widgets::msgbox;

// Title of the form's informative and error notices: the chooser asking for a line, the unreadable
// table and the limit of the file all expect it.
const QString inputTitle = QStringLiteral("QUARO  - Configurazione");
const QString questionTitle = QStringLiteral("Informazione");
// Compared exactly, trailing space included, with the notice shown when province or mode is blank
// or not chosen.
const QString emptyFieldsMessage =
    QStringLiteral("Attenzione!! Modo bollo o sigla provincia non valorizzati ");
// Asked with Yes and No when the chosen province is already in lvwCCIAA; the answer decides
// between replacing the entry and keeping the list.
const QString alreadyListedQuestion =
    QStringLiteral("Voce già registrata.Si desidera modificare ?");

// The lines the chooser lists, in the order the tests expect (AQ, MI, PD, RM, TO). Lines are
// picked by their exact text, so they must match the table the chooser reads.
const QString authorisationAQ = QStringLiteral(
    "AQ: aut. Aut. n. 1123 del 15/01/2002 Agenzia delle Entrate - Ufficio dell'Aquila");
const QString authorisationMI = QStringLiteral("MI: aut. Aut. n. 3/4567 del 20/03/2001 Agenzia "
                                               "delle Entrate - Direzione Regionale della "
                                               "Lombardia");
const QString authorisationPD = QStringLiteral(
    "PD: aut. Aut. n. 21456/2000 del 12/07/2000 Agenzia delle Entrate - Ufficio di Padova");
const QString authorisationRM = QStringLiteral(
    "RM: aut. Aut. n. 204354/01 del 06/12/2001 Agenzia delle Entrate - Ufficio di Roma 1");
const QString authorisationTO = QStringLiteral(
    "TO: aut. Aut. n. 9/2000 del 30/06/2000 Agenzia delle Entrate - Ufficio di Torino 2");

// One entry of lvwCCIAA as the save stores it: province code, mode code, details.
struct Entry {
    // Province code, as codedItemCode gives it from the row's text.
    QString sede;
    // Mode code, taken the same way from the row's stamp-duty item.
    QString bollo;
    // Details text; null when the entry has none. Qt compares null and empty QStrings as equal.
    QString estremi;
    // Compares all three fields, so EXPECT_EQ can compare whole vectors of entries.
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument lookup and prints a failing entry as {PD,E,...} instead of raw
// bytes.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << '{' << entry.sede.toStdString() << ',' << entry.bollo.toStdString() << ','
         << entry.estremi.toStdString() << '}';
}

// The demo QUARO.INI's four Chambers, as the load shows them.
const std::vector<Entry> demoEntries{
    {QStringLiteral("PD"), QStringLiteral("E"), authorisationPD},
    {QStringLiteral("MI"), QStringLiteral("O"), authorisationMI},
    {QStringLiteral("FC"), QStringLiteral("N"), QString()},
    {QStringLiteral("AQ"), QStringLiteral("E"), authorisationAQ},
};

// Each test starts from a freshly loaded form showing the demo entries; the helpers drive the
// editor's controls by name, as a user would.
class ChambersEditorTest : public DialogFixture {
protected:
    // Default mode (modoTM false), loaded before each test.
    void SetUp() override { load(); }

    // The dialog's changed flag: the tests check that only a confirmed add, a replacement or a
    // removal sets it.
    bool modificato() const { return form->state().Modificato; }

    // click() emits the button's signals as a user's click does.
    void click(const char* name) const { control<QAbstractButton>(name)->click(); }

    // Chooses the entry of a coded drop-down whose code is `code`.
    void choose(const char* combo, const QString& code) const {
        auto* box = control<QComboBox>(combo);
        // findCode gives the index of the item whose code matches, or a negative value when none
        // does.
        const int index = kovaconf::widgets::findCode(box, code);
        // A fatal assertion in a helper returns from the helper only; the calling test carries on.
        ASSERT_GE(index, 0) << code.toStdString();
        box->setCurrentIndex(index);
    }

    QString chosenCode(const char* combo) const {
        // The code of the current item, read from its coded text.
        return codedItemCode(kovaconf::widgets::codedText(control<QComboBox>(combo)));
    }

    // Opens the data frame, chooses province and mode and, when `line` is not null,
    // picks that line of the chooser with its Ok button.
    void fill(const QString& province, const QString& mode, const QString& line = {}) {
        // cmdAgg enables the data frame first, in the order a user follows.
        click("cmdAgg");
        choose("cmbProv", province);
        choose("cmbBol", mode);
        // A null line (the default {}) leaves the chooser closed and the details as they are.
        if (line.isNull())
            return;
        click("cmdCercaEstremi");
        auto* list = control<QListWidget>("lstEstremi");
        // Lines are found by their full text; exactly one match is required, so a duplicated or
        // changed line fails here.
        const auto found = list->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << line.toStdString();
        list->setCurrentItem(found.first());
        // Ok copies the selected line into txtEstr and hides the chooser.
        click("btnOk");
    }

    // Rows in display order, which is also the order the save writes them.
    std::vector<Entry> entries() const {
        std::vector<Entry> rows;
        const auto* list = control<QTreeWidget>("lvwCCIAA");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            rows.push_back({codedItemCode(chambers::rowText(row)),
                            codedItemCode(chambers::stampDutyItem(row)), chambers::estremi(row)});
        }
        return rows;
    }

    // A click on the entry at `index`, which selects it.
    void clickRow(int index) const {
        // A real mouse click at the row's centre, so the list's click handling runs, which
        // setCurrentItem alone would not trigger.
        auto* list = control<QTreeWidget>("lvwCCIAA");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(index)).center());
    }

    QStringList chooserLines() const {
        QStringList lines;
        const auto* list = control<QListWidget>("lstEstremi");
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }

    bool chooserShown() const {
        // isHidden reads each control's own hidden state, whatever its parents' visibility.
        const bool frame = !control<QWidget>("FrameLista")->isHidden();
        // The list and both buttons must show and hide together with the frame; a mismatch is
        // reported, and the frame's state is returned.
        EXPECT_EQ(!control<QWidget>("lstEstremi")->isHidden(), frame);
        EXPECT_EQ(!control<QWidget>("btnOk")->isHidden(), frame);
        EXPECT_EQ(!control<QWidget>("btnAnnulla")->isHidden(), frame);
        return frame;
    }

    // After a confirmed add, or a No to the replace question, both combos go back to their blank
    // first item and the details are emptied.
    void expectFieldsCleared() const {
        EXPECT_EQ(control<QComboBox>("cmbProv")->currentIndex(), 0);
        EXPECT_EQ(control<QComboBox>("cmbBol")->currentIndex(), 0);
        EXPECT_TRUE(text("txtEstr").isEmpty());
    }
};

TEST_F(ChambersEditorTest, OpensWithTheDataFrameDisabledAndTheChooserHidden) {
    EXPECT_FALSE(control<QWidget>("fraCCIAA")->isEnabled());
    EXPECT_FALSE(control<QWidget>("cmdRim")->isEnabled());
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(entries(), demoEntries);
    click("cmdAgg");
    EXPECT_TRUE(control<QWidget>("fraCCIAA")->isEnabled());
    // Opening the frame puts the focus on the province combo.
    EXPECT_EQ(form->focusWidget(), control<QWidget>("cmbProv"));
    // The frame stays enabled for the rest of the showing.
    fill(QStringLiteral("RM"), QStringLiteral("N"));
    // cmdAgg2 confirms the entry; the frame is not disabled again afterwards.
    click("cmdAgg2");
    EXPECT_TRUE(control<QWidget>("fraCCIAA")->isEnabled());
}

TEST_F(ChambersEditorTest, ListShowsProvinceAndModeWholeAndTheDetailsTakeTheRest) {
    fill(QStringLiteral("RM"), QStringLiteral("O"), authorisationRM);
    click("cmdAgg2");
    // Lets the list lay out and size its columns before they are measured.
    QCoreApplication::processEvents();
    const auto* list = control<QTreeWidget>("lvwCCIAA");
    const QHeaderView* header = list->header();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        for (int column : {0, 1})
            EXPECT_GE(header->sectionSize(column),
                      list->fontMetrics().horizontalAdvance(row->text(column)))
                << row->text(column).toStdString();
    }
    // Province and mode columns are at least as wide as their texts, and the three sections
    // together fill the viewport, so the details column takes whatever is left.
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
              list->viewport()->width());
    // The data frame sits below the list, not beside it.
    const auto* frame = control<QWidget>("fraCCIAA");
    EXPECT_GE(frame->mapTo(form.get(), QPoint()).y(),
              list->mapTo(form.get(), QPoint(0, list->height())).y());
    // For example, a form 800 pixels wide needs a list more than 600 wide.
    EXPECT_GT(list->width(), form->width() * 3 / 4);
}

TEST_F(ChambersEditorTest, ConfermaAddsTheEntryAtTheEndWithTheChosenLine) {
    fill(QStringLiteral("RM"), QStringLiteral("O"), authorisationRM);
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(text("txtEstr"), authorisationRM);
    // Picking a line fills the details but marks nothing; only the confirmation does.
    EXPECT_FALSE(modificato());

    click("cmdAgg2");
    auto expected = demoEntries;
    // The new entry is appended after the four demo rows, at index 4.
    expected.push_back({QStringLiteral("RM"), QStringLiteral("O"), authorisationRM});
    EXPECT_EQ(entries(), expected);
    EXPECT_TRUE(modificato());
    expectFieldsCleared();
    EXPECT_TRUE(prompt.records().empty()) << prompt.messages().join(u'|').toStdString();
}

// The details survive a change of mode (TO: E to N). RM has E but no line picked, so its details
// are null. The two entries land at indices 4 and 5.
TEST_F(ChambersEditorTest, AnyModeMayCarryDetailsOrNone) {
    fill(QStringLiteral("TO"), QStringLiteral("E"), authorisationTO);
    choose("cmbBol", QStringLiteral("N"));
    click("cmdAgg2");
    fill(QStringLiteral("RM"), QStringLiteral("E"));
    click("cmdAgg2");
    const auto added = entries();
    ASSERT_EQ(added.size(), demoEntries.size() + 2);
    EXPECT_EQ(added[4], (Entry{QStringLiteral("TO"), QStringLiteral("N"), authorisationTO}));
    EXPECT_EQ(added[5], (Entry{QStringLiteral("RM"), QStringLiteral("E"), QString()}));
}

TEST_F(ChambersEditorTest, ListedProvinceAnsweredYesMovesToTheEndWithItsNewData) {
    fill(QStringLiteral("MI"), QStringLiteral("N"));
    prompt.answer(MsgBoxResult::Yes);
    click("cmdAgg2");

    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].text, alreadyListedQuestion);
    EXPECT_EQ(prompt.records()[0].style, msgbox::vbYesNo);
    EXPECT_EQ(prompt.records()[0].title, questionTitle);
    // MI was at index 1. A Yes removes it and appends the new data, so the order becomes PD, FC,
    // AQ, MI, with MI now N and without details.
    EXPECT_EQ(entries(), (std::vector<Entry>{demoEntries[0],
                                             demoEntries[2],
                                             demoEntries[3],
                                             {QStringLiteral("MI"), QStringLiteral("N"), {}}}));
    EXPECT_TRUE(modificato());
    expectFieldsCleared();
}

// FC is already listed at index 2. A No selects that row, leaves list and flag unchanged, and
// still clears the fields.
TEST_F(ChambersEditorTest, ListedProvinceAnsweredNoKeepsTheListButClearsTheFields) {
    fill(QStringLiteral("FC"), QStringLiteral("E"), authorisationPD);
    prompt.answer(MsgBoxResult::No);
    click("cmdAgg2");

    EXPECT_EQ(prompt.messages(), QStringList{alreadyListedQuestion});
    // The entry asked about is the one shown selected.
    const auto* list = control<QTreeWidget>("lvwCCIAA");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 2);
    EXPECT_EQ(entries(), demoEntries);
    EXPECT_FALSE(modificato());
    expectFieldsCleared();
}

TEST_F(ChambersEditorTest, MissingProvinceOrModeIsRefusedAndTheFieldsKeepTheirValues) {
    // An index of -1 means no current item; 0 is the blank first item of each combo.
    struct Case {
        const char* what;
        int province;
        int mode;
    };
    // Indices of RM and E in their combos, used for the cases where one field is valid.
    const int rm = kovaconf::widgets::findCode(control<QComboBox>("cmbProv"), QStringLiteral("RM"));
    const int e = kovaconf::widgets::findCode(control<QComboBox>("cmbBol"), QStringLiteral("E"));
    const Case cases[] = {
        {"nothing chosen", -1, -1}, {"blank province", 0, e},      {"blank mode", rm, 0},
        {"no mode chosen", rm, -1}, {"no province chosen", -1, e},
    };
    click("cmdAgg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the single expected notice belongs to that case.
        prompt.clear();
        control<QComboBox>("cmbProv")->setCurrentIndex(c.province);
        control<QComboBox>("cmbBol")->setCurrentIndex(c.mode);
        setText("txtEstr", authorisationRM);
        click("cmdAgg2");
        ASSERT_EQ(prompt.records().size(), 1u);
        EXPECT_EQ(prompt.records()[0].text, emptyFieldsMessage);
        EXPECT_EQ(prompt.records()[0].style, msgbox::vbOKOnly);
        EXPECT_EQ(prompt.records()[0].title, questionTitle);
        // After the refusal the fields keep their values so the user can correct them; the list
        // and the flag stay untouched.
        EXPECT_EQ(control<QComboBox>("cmbProv")->currentIndex(), c.province);
        EXPECT_EQ(control<QComboBox>("cmbBol")->currentIndex(), c.mode);
        EXPECT_EQ(text("txtEstr"), authorisationRM);
        EXPECT_EQ(entries(), demoEntries);
        EXPECT_FALSE(modificato());
    }
}

TEST_F(ChambersEditorTest, ChooserListsTheAuthorisationsByProvinceCodeForBothVirtualModes) {
    const QStringList expected{authorisationAQ, authorisationMI, authorisationPD, authorisationRM,
                               authorisationTO};
    // A mode described in lower case is still one of the two.
    control<QComboBox>("cmbBol")->addItem(
        QStringLiteral("Bollo assolto all'origine"),
        makeCodedItem(QStringLiteral("Bollo assolto all'origine"), QStringLiteral("V")));
    // fill reopens the frame and sets the mode. The chooser is opened twice, and the second
    // opening reloads it: still five lines, not ten. Annulla closes it before the next mode.
    for (const QString& mode : {QStringLiteral("E"), QStringLiteral("O"), QStringLiteral("V")}) {
        SCOPED_TRACE(mode.toStdString());
        fill(QStringLiteral("RM"), mode);
        click("cmdCercaEstremi");
        EXPECT_TRUE(chooserShown());
        EXPECT_EQ(chooserLines(), expected);
        // Opened again, the list is read anew, not added to.
        click("cmdCercaEstremi");
        EXPECT_EQ(chooserLines(), expected);
        click("btnAnnulla");
    }
}

// Mode N, the blank item (0) and no item (-1) leave the chooser hidden and empty, with no notice.
TEST_F(ChambersEditorTest, ChooserStaysClosedForOtherModesAndNoMode) {
    click("cmdAgg");
    choose("cmbProv", QStringLiteral("RM"));
    for (const int mode :
         {kovaconf::widgets::findCode(control<QComboBox>("cmbBol"), QStringLiteral("N")), 0, -1}) {
        SCOPED_TRACE(mode);
        control<QComboBox>("cmbBol")->setCurrentIndex(mode);
        click("cmdCercaEstremi");
        EXPECT_FALSE(chooserShown());
        EXPECT_EQ(control<QListWidget>("lstEstremi")->count(), 0);
    }
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(ChambersEditorTest, ClickedLineStaysInTheDetailsAfterAnnulla) {
    fill(QStringLiteral("RM"), QStringLiteral("E"));
    click("cmdCercaEstremi");
    auto* list = control<QListWidget>("lstEstremi");
    // Item 1 is the MI line: a single click copies it into the details at once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(text("txtEstr"), authorisationMI);
    // Annulla hides the chooser and empties its list, but keeps the text the click put there.
    click("btnAnnulla");
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(text("txtEstr"), authorisationMI);
}

TEST_F(ChambersEditorTest, OkWithoutALineAsksForOneAndKeepsTheChooserOpen) {
    fill(QStringLiteral("RM"), QStringLiteral("E"));
    click("cmdCercaEstremi");
    // Ok with no current line asks for one and leaves the chooser open with the details still
    // empty.
    click("btnOk");
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].text,
              QStringLiteral("Selezionare una voce dalla lista oppure premere Annulla"));
    EXPECT_EQ(prompt.records()[0].style, msgbox::vbInformation);
    EXPECT_EQ(prompt.records()[0].title, inputTitle);
    EXPECT_TRUE(chooserShown());
    EXPECT_TRUE(text("txtEstr").isEmpty());

    // Row 4 is the TO line.
    control<QListWidget>("lstEstremi")->setCurrentRow(4);
    click("btnOk");
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(text("txtEstr"), authorisationTO);
    // The lines stay until the chooser opens again.
    EXPECT_EQ(control<QListWidget>("lstEstremi")->count(), 5);
}

TEST_F(ChambersEditorTest, UnreadableAuthorisationTableIsReportedAndTheChooserStaysClosed) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rename-bollo"));
        db.setDatabaseName(toNativePath(form->state().connections.cnPra().dataSource()));
        ASSERT_TRUE(db.open());
        QSqlQuery rename(db);
        ASSERT_TRUE(rename.exec(QStringLiteral("ALTER TABLE BOLLO_VIRTUALE RENAME TO BOLLO_ALTRO")))
            << rename.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rename-bollo"));

    // The details are typed by hand first, to show that the failed read leaves them alone.
    fill(QStringLiteral("RM"), QStringLiteral("E"));
    setText("txtEstr", authorisationRM);
    click("cmdCercaEstremi");
    ASSERT_EQ(prompt.records().size(), 1u);
    const auto& shown = prompt.records()[0];
    // A critical notice naming both the table and the file; province, details, list and flag stay
    // as they were.
    EXPECT_EQ(shown.style, msgbox::vbCritical);
    EXPECT_EQ(shown.title, inputTitle);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("BOLLO_VIRTUALE"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("PRABIL.MDB"))) << shown.text.toStdString();
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(text("txtEstr"), authorisationRM);
    EXPECT_EQ(chosenCode("cmbProv"), QStringLiteral("RM"));
    EXPECT_EQ(entries(), demoEntries);
    EXPECT_FALSE(modificato());
}

TEST_F(ChambersEditorTest, AClickOnTheListEnablesRimuoviForGood) {
    auto* list = control<QTreeWidget>("lvwCCIAA");
    // Below the last entry: a click on the list, with no entry under it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(5, list->viewport()->height() - 5));
    // The click enables cmdRim even though no entry is current.
    EXPECT_TRUE(control<QWidget>("cmdRim")->isEnabled());
    EXPECT_EQ(list->currentItem(), nullptr);

    // Rimuovi with no current entry removes nothing but still marks the dialog changed.
    click("cmdRim");
    EXPECT_TRUE(modificato());
    EXPECT_EQ(entries(), demoEntries);

    clickRow(1);
    click("cmdRim");
    EXPECT_EQ(entries(), (std::vector<Entry>{demoEntries[0], demoEntries[2], demoEntries[3]}));
    // After a removal cmdRim stays enabled.
    EXPECT_TRUE(control<QWidget>("cmdRim")->isEnabled());
    EXPECT_TRUE(prompt.records().empty());
}

// Add RM: PD, MI, FC, AQ, RM. Replace MI: PD, FC, AQ, RM, MI. Remove row 1 twice (FC, then AQ):
// PD, RM, MI.
TEST_F(ChambersEditorTest, EditedListIsSavedExactlyAsShownAndReadBack) {
    fill(QStringLiteral("RM"), QStringLiteral("O"), authorisationRM);
    click("cmdAgg2");
    fill(QStringLiteral("MI"), QStringLiteral("N"));
    prompt.answer(MsgBoxResult::Yes);
    click("cmdAgg2");
    for (int removed = 0; removed < 2; ++removed) {
        clickRow(1);
        click("cmdRim");
    }
    const std::vector<Entry> shown{demoEntries[0],
                                   {QStringLiteral("RM"), QStringLiteral("O"), authorisationRM},
                                   {QStringLiteral("MI"), QStringLiteral("N"), {}}};
    ASSERT_EQ(entries(), shown);

    pressOk();
    EXPECT_FALSE(form->isVisible()) << prompt.messages().join(u'|').toStdString();
    const QString section = QStringLiteral("Cameracommercio");
    // Keys are numbered from 1 in display order; for example, RM at index 1 is written as
    // sedecameracommercio2.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QString n = QString::number(i + 1);
        EXPECT_EQ(ini(section, QStringLiteral("sedecameracommercio") + n), shown[i].sede);
        EXPECT_EQ(ini(section, QStringLiteral("modbollo") + n), shown[i].bollo);
        EXPECT_EQ(ini(section, QStringLiteral("estremiautorizzazione") + n), shown[i].estremi);
    }
    // The demo file held four entries; the save leaves no fourth key behind.
    EXPECT_TRUE(ini(section, QStringLiteral("sedecameracommercio4")).isNull());
    EXPECT_TRUE(ini(section, QStringLiteral("estremiautorizzazione4")).isNull());

    // A new load reads the saved file back into the same three rows.
    load();
    EXPECT_EQ(entries(), shown);
}

TEST_F(ChambersEditorTest, FileWithoutChambersIsCompletedThroughTheEditor) {
    // With a null key and a null value, the test expects the load to show no Chambers at all.
    setIni(QStringLiteral("Cameracommercio"), QString(), QString());
    load();
    EXPECT_TRUE(entries().empty());
    fill(QStringLiteral("TO"), QStringLiteral("E"), authorisationTO);
    click("cmdAgg2");
    pressOk();
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ini(QStringLiteral("Cameracommercio"), QStringLiteral("sedecameracommercio1")),
              QStringLiteral("TO"));
    EXPECT_EQ(ini(QStringLiteral("Cameracommercio"), QStringLiteral("estremiautorizzazione1")),
              authorisationTO);
}

TEST_F(ChambersEditorTest, HundredEntriesLoadAndSaveAndAHundredAndFirstIsRefused) {
    auto* provinces = control<QComboBox>("cmbProv");
    // Needs the blank item plus more than maxChambers codes, so that one code is left over for the
    // refused add.
    ASSERT_GT(provinces->count(), maxChambers + 1);
    QStringList codes;
    // Index 0 is skipped because it is the blank item.
    for (int i = 1; i < provinces->count(); ++i)
        codes.append(codedItemCode(kovaconf::widgets::codedItemAt(provinces, i)));
    const QString section = QStringLiteral("Cameracommercio");
    setIni(section, QString(), QString());
    // The section is rebuilt with line ends in CRLF and keys in mixed case, appended to the file
    // after the old section was removed; every entry has mode N and no details.
    QByteArray chambers = "[Cameracommercio]\r\n";
    for (int i = 0; i < maxChambers; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        chambers += "SedecameraCommercio" + n + '=' + codes[i].toLatin1() + "\r\n";
        chambers += "Modbollo" + n + "=N\r\n";
    }
    // One more than the file may hold: never read.
    chambers += "SedecameraCommercio101=" + codes[maxChambers].toLatin1() + "\r\n";
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(chambers);
    file.close();
    load();
    ASSERT_EQ(entries().size(), std::size_t(maxChambers));

    fill(codes[maxChambers], QStringLiteral("N"));
    click("cmdAgg2");
    // The 101st province is refused with a notice that names the limit; the list keeps maxChambers
    // rows, the chosen province stays, and nothing is marked.
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].style, msgbox::vbInformation);
    EXPECT_EQ(prompt.records()[0].title, inputTitle);
    EXPECT_TRUE(prompt.records()[0].text.contains(QStringLiteral("100")));
    EXPECT_EQ(entries().size(), std::size_t(maxChambers));
    EXPECT_EQ(chosenCode("cmbProv"), codes[maxChambers]);
    EXPECT_FALSE(modificato());

    // A listed province may still be replaced.
    prompt.clear();
    // Replacing codes[0] takes a row out before it appends one, so the full list accepts it: the
    // entry moves from the front to the end.
    fill(codes[0], QStringLiteral("E"));
    prompt.answer(MsgBoxResult::Yes);
    click("cmdAgg2");
    const auto full = entries();
    ASSERT_EQ(full.size(), std::size_t(maxChambers));
    EXPECT_EQ(full.back(), (Entry{codes[0], QStringLiteral("E"), {}}));

    pressOk();
    EXPECT_FALSE(form->isVisible()) << prompt.messages().join(u'|').toStdString();
    // The moved entry is saved as key 100, and the former second entry becomes key 1.
    EXPECT_EQ(ini(section, QStringLiteral("sedecameracommercio100")), codes[0]);
    EXPECT_EQ(ini(section, QStringLiteral("sedecameracommercio1")), codes[1]);
}

} // namespace
