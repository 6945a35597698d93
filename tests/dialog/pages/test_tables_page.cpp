// The "Tabelle" page alone: its two grids bound to the tables of the dialog state's
// connections with their column layouts, and released again.
#include "PageFixture.h"
#include "dialog/pages/TablesPage.h"
#include "widgets/DataGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace {

using kovaconf::dialog::TablesPage;
using kovaconf::testing::PageFixture;
using kovaconf::widgets::twipsToPixels;

// No extra setup: each test calls bind and release itself.
class TablesPageTest : public PageFixture {};

TEST_F(TablesPageTest, GridsCarryTheirColumnLayouts) {
    const auto page = makePage<TablesPage>();
    // The grids have models only after bind.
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
        // The ASSERT stops a grid with no model before the column loop uses it.
        ASSERT_NE(model, nullptr) << g.grid;
        // The municipalities grid expects the caption " Cap" with its leading space.
        ASSERT_EQ(model->columnCount(), g.captions.size()) << g.grid;
        for (int i = 0; i < model->columnCount(); ++i)
            EXPECT_EQ(model->headerData(i, Qt::Horizontal).toString(), g.captions.at(i));
    }
    // Widths from twips at the screen's resolution, widened where a caption would be cut;
    // the municipality's code out of sight.
    const auto* comuni = control<QTableView>(*page, "DataGridCom");
    const auto* bollo = control<QTableView>(*page, "DataGridBollo");
    // The municipalities grid's dpi serves for both grids when twips are turned into pixels.
    const int dpi = comuni->logicalDpiX();
    // Column 0, the code, is hidden, so the width loop below skips it.
    EXPECT_TRUE(comuni->isColumnHidden(0));
    EXPECT_EQ(comuni->columnWidth(1), twipsToPixels(5500, dpi));
    EXPECT_EQ(bollo->columnWidth(0), twipsToPixels(1500, dpi));
    EXPECT_EQ(bollo->columnWidth(1), twipsToPixels(5600, dpi));
    for (const QTableView* grid : {comuni, bollo}) {
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            if (grid->isColumnHidden(i))
                continue;
            const QString caption = grid->model()->headerData(i, Qt::Horizontal).toString();
            // Each visible column must be at least the header's size hint and wider than its
            // caption's text.
            EXPECT_GE(grid->columnWidth(i), grid->horizontalHeader()->sectionSizeHint(i))
                << caption.toStdString();
            EXPECT_GT(grid->columnWidth(i), grid->fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
    }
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
    // Each grid's row count matches its recordset's record count.
    EXPECT_EQ(control<QTableView>(*page, "DataGridCom")->model()->rowCount(),
              page->Adocom()->recordCount());
    EXPECT_EQ(control<QTableView>(*page, "DataGridBollo")->model()->rowCount(),
              page->adobollo()->recordCount());
    EXPECT_TRUE(prompt.records().empty());

    // release drops both recordsets and detaches both grids' models, so every accessor and model
    // is null afterwards.
    page->release();
    EXPECT_EQ(page->Adocom(), nullptr);
    EXPECT_EQ(page->adobollo(), nullptr);
    EXPECT_EQ(control<QTableView>(*page, "DataGridCom")->model(), nullptr);
    EXPECT_EQ(control<QTableView>(*page, "DataGridBollo")->model(), nullptr);
}

} // namespace
