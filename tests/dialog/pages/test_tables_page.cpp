// The "Tabelle" page alone: its two grids bound to the tables of the dialog state's
// connections with their column layouts, and released again.
#include "PageFixture.h"
#include "dialog/pages/TablesPage.h"

#include <QTableView>

namespace {

using kovaconf::dialog::TablesPage;
using kovaconf::testing::PageFixture;

class TablesPageTest : public PageFixture {};

TEST_F(TablesPageTest, GridsCarryTheirColumnLayouts) {
    const auto page = makePage<TablesPage>();
    page->bind();
    const struct {
        const char* grid;
        QStringList captions;
    } grids[] = {
        {"DataGridBollo",
         {QStringLiteral("Provincia"), QStringLiteral("Estremi autorizzazione"),
          QStringLiteral("Pv")}},
        {"DataGridCom",
         {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Provincia"),
          QStringLiteral(" Cap"), QStringLiteral("IdCodfis")}},
    };
    for (const auto& g : grids) {
        const auto* model = control<QTableView>(*page, g.grid)->model();
        ASSERT_NE(model, nullptr) << g.grid;
        ASSERT_EQ(model->columnCount(), g.captions.size()) << g.grid;
        for (int i = 0; i < model->columnCount(); ++i)
            EXPECT_EQ(model->headerData(i, Qt::Horizontal).toString(), g.captions.at(i));
    }
    const auto* comuni = control<QTableView>(*page, "DataGridCom");
    EXPECT_LE(comuni->columnWidth(0), 1);
    EXPECT_EQ(comuni->columnWidth(1), qRound(5500 / 15.0));
    EXPECT_EQ(comuni->columnWidth(4), qRound(650 / 15.0));
    EXPECT_EQ(control<QTableView>(*page, "DataGridBollo")->columnWidth(0), 1500 / 15);
}

TEST_F(TablesPageTest, BindShowsTheTablesOfTheStateAndReleaseLetsThemGo) {
    const auto page = makePage<TablesPage>();
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Tabelle"));
    EXPECT_EQ(page->objectName(), QStringLiteral("pageTabelle"));
    page->bind();
    ASSERT_NE(page->Adocom(), nullptr);
    ASSERT_NE(page->adobollo(), nullptr);
    EXPECT_GT(page->Adocom()->recordCount(), 0);
    EXPECT_GT(page->adobollo()->recordCount(), 0);
    EXPECT_EQ(control<QTableView>(*page, "DataGridCom")->model()->rowCount(),
              page->Adocom()->recordCount());
    EXPECT_EQ(control<QTableView>(*page, "DataGridBollo")->model()->rowCount(),
              page->adobollo()->recordCount());
    EXPECT_TRUE(prompt.records().empty());

    page->release();
    EXPECT_EQ(page->Adocom(), nullptr);
    EXPECT_EQ(page->adobollo(), nullptr);
    EXPECT_EQ(control<QTableView>(*page, "DataGridCom")->model(), nullptr);
    EXPECT_EQ(control<QTableView>(*page, "DataGridBollo")->model(), nullptr);
}

} // namespace
