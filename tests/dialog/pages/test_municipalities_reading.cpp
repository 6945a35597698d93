// The municipalities grid reads its rows as it first shows them: the end of the table is
// reached by scrolling and edited there like any other row, and rows that cannot be read
// are reported once the grid has painted.
#include "TablesPageFixture.h"
#include "WriteLock.h"
#include "dialog/DialogState.h"
#include "platform/PrefixSettings.h"

#include <QCoreApplication>
#include <QTableView>
#include <QTest>

namespace {

using kovaconf::testing::TablesPageFixture;
using kovaconf::widgets::MsgBoxResult;
namespace msgbox = kovaconf::widgets::msgbox;

class MunicipalitiesReadingTest : public TablesPageFixture {
protected:
    QTableView* grid() const { return control<QTableView>(*page, "DataGridCom"); }

    // Scrolls the grid to its last row and paints what it shows, as the user sees it.
    void scrollToTheEnd() const {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        grid()->scrollToBottom();
        grid()->viewport()->repaint();
    }

    int lastRow() const { return grid()->model()->rowCount() - 1; }

    QString shownName(int row) const { return grid()->model()->index(row, 1).data().toString(); }
};

} // namespace

TEST_F(MunicipalitiesReadingTest, TheEndOfTheTableIsReachedByScrollingAndStoredInPlace) {
    scrollToTheEnd();
    ASSERT_EQ(lastRow(), 7903);
    EXPECT_EQ(shownName(lastRow()), QStringLiteral("ZUNGRI"));
    EXPECT_EQ(shownName(lastRow() - 200), page->Adocom()->value(lastRow() - 200, 1).toString());

    clickRow("DataGridCom", lastRow());
    EXPECT_EQ(text("txtloc"), QStringLiteral("ZUNGRI"));
    EXPECT_EQ(text("txtpv"), QStringLiteral("VV"));
    click("cmddb_1");
    type("txtcap", QStringLiteral("Z9999"));
    prompt.answer(MsgBoxResult::Yes);
    click("cmdreg_0");
    EXPECT_EQ(anagrafico(QStringLiteral("SELECT DESCRIZIONE FROM TAB_COMUNI WHERE CAP = 'Z9999'")),
              (QList<QVariantList>{{QStringLiteral("ZUNGRI")}}));
    EXPECT_EQ(shownName(lastRow()), QStringLiteral("ZUNGRI"));
    EXPECT_EQ(grid()->model()->index(lastRow(), 3).data().toString(), QStringLiteral("Z9999"));
}

TEST_F(MunicipalitiesReadingTest, RowsThatCannotBeReadAreReportedOnceAfterThePainting) {
    kovaconf::platform::PrefixSettings::setValue(QStringLiteral("database/busyTimeout"), 50);
    page->bind();
    {
        const kovaconf::testing::WriteLock lock(state.connections.cnAna().dataSource());
        scrollToTheEnd();
        EXPECT_TRUE(prompt.records().empty()) << "no message box while the grid paints";
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(prompt.records().size(), 1U);
    const auto& report = prompt.records().front();
    EXPECT_TRUE(report.text.startsWith(
        QStringLiteral("Impossibile leggere alcune righe della tabella: restano vuote.\n")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("bloccato"))) << report.text.toStdString();
    EXPECT_EQ(report.style, msgbox::vbCritical);
    EXPECT_EQ(report.title, QStringLiteral("QUARO  - Configurazione"));
    EXPECT_TRUE(page->Adocom()->value(lastRow(), 1).isNull());

    scrollToTheEnd();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.records().size(), 1U);
}
