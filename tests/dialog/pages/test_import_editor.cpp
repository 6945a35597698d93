// The editor of the "Importazione" page: the import type's effect on the companion's button
// and the directory, the list's add and remove buttons, and the confirmation that turns the
// editor into a row (the missing fields, the derived directory and location, a listed source
// replaced or kept, the reset of the editor, the longest list the file keeps).
#include "PageFixture.h"
#include "dialog/pages/ImportPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using kovaconf::dialog::ImportApplication;
using kovaconf::dialog::ImportPage;
using kovaconf::testing::PageFixture;
using kovaconf::widgets::MsgBoxResult;
namespace msgbox = kovaconf::widgets::msgbox;

// Title expected on every informational prompt of the editor.
const QString informazione = QStringLiteral("Informazione");

class ImportEditorTest : public PageFixture {
protected:
    ImportEditorTest()
        : page(makePage<ImportPage>()) {
        page->load(model());
    }

    QComboBox* combo(const char* name) const { return control<QComboBox>(*page, name); }
    QLineEdit* txtdir() const { return control<QLineEdit>(*page, "txtdir"); }
    QTreeWidget* lvwAppl() const { return control<QTreeWidget>(*page, "lvwAppl"); }
    QPushButton* button(const char* name) const { return control<QPushButton>(*page, name); }

    // The user picks an item of a list by its text.
    void choose(const char* name, const QString& text) const {
        QComboBox* list = combo(name);
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << name << ": " << text.toStdString();
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // The sources the list does not hold yet.
    QStringList unlistedSources() const {
        // Starts at 1 because item 0 of cmbImpDa is the blank entry.
        QStringList result;
        for (int i = 1; i < combo("cmbImpDa")->count(); ++i) {
            if (!names().contains(combo("cmbImpDa")->itemText(i)))
                result << combo("cmbImpDa")->itemText(i);
        }
        return result;
    }

    // Picks the source and the method through choose so their handlers run, then presses the
    // confirm button.
    void confirm(const QString& from, const QString& method) const {
        choose("cmbImpDa", from);
        choose("cmbTipoImp", method);
        button("cmdConfAppl")->click();
    }

    // A real mouse click at the row's centre runs the page's click handling, not just a change of
    // selection.
    void clickRow(int index) const {
        QTreeWidget* list = lvwAppl();
        const QRect rect = list->visualItemRect(list->topLevelItem(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Names come from page->applications(), the same rows the save reads, in list order.
    QStringList names() const {
        QStringList result;
        for (const ImportApplication& application : page->applications())
            result << application.name;
        return result;
    }

    // After a confirmation the three combos go back to their blank item 0 and the directory is
    // emptied. The companion button is disabled as well.
    void expectEditorReset() const {
        for (const char* name : {"cmbLoc", "cmbTipoImp", "cmbImpDa"})
            EXPECT_EQ(combo(name)->currentIndex(), 0) << name;
        EXPECT_TRUE(txtdir()->text().isEmpty());
        EXPECT_FALSE(button("cmdConfImp")->isEnabled());
    }

    std::unique_ptr<ImportPage> page;
};

// The companion button starts enabled and is disabled only by LOCALE or a blank type. R4R disables
// and empties txtdir and hides Label17. Going back to LOCALE re-enables the field but does not
// restore the old text, and none of this asks anything.
TEST_F(ImportEditorTest, TheImportTypeRulesTheCompanionButtonAndTheDirectory) {
    QLabel* label = control<QLabel>(*page, "Label17");
    EXPECT_TRUE(button("cmdConfImp")->isEnabled()) << "enabled until the type first changes";
    EXPECT_FALSE(label->isHidden());

    txtdir()->setText(QStringLiteral("C:\\IMPORT"));
    choose("cmbTipoImp", QStringLiteral("LOCALE"));
    EXPECT_FALSE(button("cmdConfImp")->isEnabled());
    EXPECT_TRUE(txtdir()->isEnabled());
    EXPECT_EQ(txtdir()->text(), QStringLiteral("C:\\IMPORT"));

    choose("cmbTipoImp", QStringLiteral("R4R"));
    EXPECT_TRUE(button("cmdConfImp")->isEnabled());
    EXPECT_FALSE(txtdir()->isEnabled());
    EXPECT_TRUE(txtdir()->text().isEmpty());
    EXPECT_TRUE(label->isHidden());

    choose("cmbTipoImp", QStringLiteral("LOCALE"));
    EXPECT_TRUE(txtdir()->isEnabled());
    EXPECT_TRUE(txtdir()->text().isEmpty()) << "the emptied directory does not come back";
    EXPECT_FALSE(label->isHidden());

    choose("cmbTipoImp", QString());
    EXPECT_FALSE(button("cmdConfImp")->isEnabled());
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(ImportEditorTest, AddPutsTheFocusOnTheSource) {
    // The window must be active for focusWidget to follow setFocus. The add button only moves the
    // focus and marks nothing as changed.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    button("cmdConfAppl")->setFocus();
    button("cmdAgg1")->click();
    EXPECT_EQ(page->focusWidget(), combo("cmbImpDa"));
    EXPECT_FALSE(state.Modificato);
}

TEST_F(ImportEditorTest, RemoveTakesTheSelectedRowAndMarksTheChange) {
    const QStringList before = names();
    // At least three rows, so removing index 1 leaves rows on both sides and the expected order
    // checks the shift.
    ASSERT_GE(before.size(), 3);
    EXPECT_FALSE(button("cmdRim1")->isEnabled());

    clickRow(1);
    EXPECT_TRUE(button("cmdRim1")->isEnabled());
    button("cmdRim1")->click();
    EXPECT_TRUE(state.Modificato);
    QStringList expected = before;
    expected.removeAt(1);
    EXPECT_EQ(names(), expected);
    // The button stays enabled after a removal, since the next row takes the selection or the
    // click still counts.
    EXPECT_TRUE(button("cmdRim1")->isEnabled());
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(ImportEditorTest, RemoveWithoutASelectedRowOnlyMarksTheChange) {
    const QStringList before = names();
    QTreeWidget* list = lvwAppl();
    // A click 3 pixels above the viewport's bottom edge falls beside the rows yet still enables
    // removal. The selection is then cleared by hand, so the removal has nothing to take but still
    // sets Modificato.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(5, list->viewport()->height() - 3));
    ASSERT_TRUE(button("cmdRim1")->isEnabled()) << "a click beside the rows counts";
    list->clearSelection();
    button("cmdRim1")->click();
    EXPECT_TRUE(state.Modificato);
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(ImportEditorTest, SourcesLocationsAndMethodsAreShownWhole) {
    QTreeWidget* list = lvwAppl();
    lvwAppl()->clear();
    QString longest;
    // Starts at 1 to skip the blank item and keeps the first longest text, which gives the widest
    // source name.
    for (int i = 1; i < combo("cmbImpDa")->count(); ++i) {
        if (combo("cmbImpDa")->itemText(i).size() > longest.size())
            longest = combo("cmbImpDa")->itemText(i);
    }
    confirm(longest, QStringLiteral("LOCALE"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    // Each of the first three columns must be at least as wide as its text's advance in the list's
    // font, so nothing is cut off.
    for (const int column : {0, 1, 2}) {
        EXPECT_GE(list->columnWidth(column),
                  list->fontMetrics().horizontalAdvance(row->text(column)))
            << row->text(column).toStdString();
    }
}

TEST_F(ImportEditorTest, AMissingSourceOrTypeIsReportedAndChangesNothing) {
    struct Case {
        bool withSource;
        QString message;
    };
    // First case: no source (index 0) with type 2. Second case: source 2 with no type (index 0).
    // Each must report only the first missing field and leave every editor field untouched.
    for (const Case& check :
         {Case{false, QStringLiteral("Attenzione!! Manca 'Importazione da'")},
          Case{true, QStringLiteral("Attenzione!! Manca 'Tipo Importazione'")}}) {
        prompt.clear();
        combo("cmbImpDa")->setCurrentIndex(check.withSource ? 2 : 0);
        combo("cmbTipoImp")->setCurrentIndex(check.withSource ? 0 : 2);
        combo("cmbLoc")->setCurrentIndex(2);
        txtdir()->setText(QStringLiteral("C:\\MIO"));
        const QStringList before = names();

        button("cmdConfAppl")->click();
        ASSERT_EQ(prompt.records().size(), 1u);
        EXPECT_EQ(prompt.records().front().text, check.message);
        EXPECT_EQ(prompt.records().front().title, informazione);
        EXPECT_EQ(prompt.records().front().style, msgbox::vbOKOnly);
        EXPECT_EQ(combo("cmbLoc")->currentIndex(), 2);
        EXPECT_EQ(txtdir()->text(), QStringLiteral("C:\\MIO"));
        EXPECT_EQ(combo("cmbTipoImp")->currentIndex(), check.withSource ? 0 : 2);
        EXPECT_EQ(names(), before);
        EXPECT_FALSE(state.Modificato);
    }
}

TEST_F(ImportEditorTest, ConfirmAppendsTheSourceWithItsDerivedDirectoryAndLocation) {
    struct Case {
        QString method;
        QString location;
    };
    // The blanks around DirHome must be trimmed. For example, "  C:\QUARO  " and source S give the
    // path C:\QUARO\WRK\S.
    state.DirHome = QStringLiteral("  C:\\QUARO  ");
    lvwAppl()->clear();
    // With the list cleared every source is unlisted, and two distinct ones are needed so the two
    // confirmations never collide.
    const QStringList sources = unlistedSources();
    ASSERT_GE(sources.size(), 2);
    int sourceIndex = 0;
    for (const Case& check : {Case{QStringLiteral("LOCALE"), QStringLiteral("LOCALE")},
                              Case{QStringLiteral("R4R"), QStringLiteral("REMOTO")}}) {
        const QString from = sources.at(sourceIndex++);
        state.Modificato = false;
        // RETEDOS and C:\SCRITTA are set each time to show that the confirmed row ignores both.
        // The location follows the method (LOCALE for LOCALE, REMOTO for R4R), and the path
        // derives from DirHome.
        choose("cmbLoc", QStringLiteral("RETEDOS"));
        txtdir()->setText(QStringLiteral("C:\\SCRITTA"));
        const int count = names().size();

        confirm(from, check.method);
        const QList<ImportApplication> rows = page->applications();
        ASSERT_EQ(rows.size(), count + 1) << check.method.toStdString();
        const ImportApplication& added = rows.last();
        EXPECT_EQ(added.name, from);
        EXPECT_EQ(added.location, check.location);
        EXPECT_EQ(added.method, check.method);
        EXPECT_EQ(added.path, QStringLiteral("C:\\QUARO\\WRK\\") + from.trimmed());
        EXPECT_TRUE(state.Modificato);
        EXPECT_TRUE(prompt.records().empty());
        expectEditorReset();
    }
}

TEST_F(ImportEditorTest, AListedSourceKeptWithNoIsLeftAndTheEditorStillReset) {
    const QList<ImportApplication> before = page->applications();
    const QString listed = before.at(0).name;
    ASSERT_GE(combo("cmbImpDa")->findText(listed), 0);

    // Queues the answer the next Yes/No question will receive.
    prompt.answer(MsgBoxResult::No);
    confirm(listed, QStringLiteral("R4R"));
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records().front().text,
              QStringLiteral("Voce già registrata.Si desidera modificare ?"));
    EXPECT_EQ(prompt.records().front().title, informazione);
    EXPECT_EQ(prompt.records().front().style, msgbox::vbYesNo);
    // Before asking, the page makes the listed row current so the user sees which entry would
    // change.
    EXPECT_EQ(lvwAppl()->currentItem(), lvwAppl()->topLevelItem(0)) << "shown to the user";
    const QList<ImportApplication> after = page->applications();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after.at(i).name, before.at(i).name);
        EXPECT_EQ(after.at(i).method, before.at(i).method);
        EXPECT_EQ(after.at(i).path, before.at(i).path);
    }
    // Answering No changes neither the rows nor Modificato, but the editor is still reset.
    EXPECT_FALSE(state.Modificato);
    expectEditorReset();
}

TEST_F(ImportEditorTest, AListedSourceReplacedWithYesMovesToTheEnd) {
    const QStringList before = names();
    const QString listed = before.at(0);
    prompt.answer(MsgBoxResult::Yes);
    confirm(listed, QStringLiteral("R4R"));
    // Yes drops the old row and appends the new one, so the source moves from the front to the
    // end.
    QStringList expected = before.mid(1);
    expected << listed;
    EXPECT_EQ(names(), expected);
    const ImportApplication replaced = page->applications().last();
    EXPECT_EQ(replaced.method, QStringLiteral("R4R"));
    EXPECT_EQ(replaced.location, QStringLiteral("REMOTO"));
    EXPECT_EQ(replaced.path, QStringLiteral("C:\\QUARO\\WRK\\") + listed);
    EXPECT_TRUE(state.Modificato);
    // No queued answer is left, which shows exactly one question was asked.
    EXPECT_EQ(prompt.pendingAnswers(), 0u);
}

TEST_F(ImportEditorTest, AFullListTakesNoNewSourceButStillReplacesAListedOne) {
    QTreeWidget* list = lvwAppl();
    while (list->topLevelItemCount() < 100) {
        // The item joins the list in its constructor, so the count already includes it: the fourth
        // row is named "FONTE 4". These names are not sources, so unlisted sources remain.
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, QStringLiteral("FONTE %1").arg(list->topLevelItemCount()));
    }
    ASSERT_FALSE(unlistedSources().isEmpty());
    const QString from = unlistedSources().first();

    // At 100 rows a new source is refused with a message naming the limit, and no row or change
    // mark is added.
    confirm(from, QStringLiteral("LOCALE"));
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_TRUE(prompt.records().front().text.contains(QStringLiteral("100")));
    EXPECT_EQ(list->topLevelItemCount(), 100);
    EXPECT_FALSE(state.Modificato);

    prompt.clear();
    prompt.answer(MsgBoxResult::Yes);
    // Row 0 is still a model application, so this replaces a listed source. The count stays at 100
    // and the change is marked.
    confirm(names().at(0), QStringLiteral("LOCALE"));
    EXPECT_EQ(list->topLevelItemCount(), 100);
    EXPECT_TRUE(state.Modificato);
}

} // namespace
