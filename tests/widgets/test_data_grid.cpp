/*
 * Drives the data grid over a real table view and a data control loaded with the TAB_COMUNI rows
 * of the database the fixture creates, sorted by description. Each fixture builds the view, then
 * the grid with five columns (the first, ten twips wide, out of sight), then the control. The
 * tests bind the grid and check the layout, then check that moves in both directions, user to
 * control and control to grid, raise RowColChange exactly once each. The spy is made before bind
 * where binding itself must stay silent, and after it where only later moves count.
 */
#include "DatabaseFixture.h"
#include "database/DataControl.h"
#include "widgets/DataGrid.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using kovaconf::database::DataControl;
using kovaconf::demo::DemoDatabase;
using kovaconf::widgets::DataGrid;
using kovaconf::widgets::DataGridColumn;
using kovaconf::widgets::twipsToPixels;

namespace {

// Packs a caption, a field name and a width in twips into a column; note that the inner pair takes
// the field before the caption.
DataGridColumn column(const char* caption, const char* field, int widthTwips,
                      bool outOfSight = false) {
    return {{QString::fromUtf8(field), QString::fromUtf8(caption)}, widthTwips, outOfSight};
}

class DataGridTest : public kovaconf::testing::DatabaseFixture {
protected:
    // grid receives &view in its initialiser, which works only because view is declared before
    // grid: members are built in declaration order.
    DataGridTest()
        : grid(&view,
               {column("Codice", "Codice", 10, true), column("Descrizione", "Descrizione", 5500),
                column("Provincia", "codicepv", 700), column(" Cap", "cap", 700),
                column("IdCodfis", "idcodfis", 650)}) {
        control.setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
            createDatabase(DemoDatabase::Anagrafico));
        control.setRecordSource(QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE"));
        control.refresh();
        view.resize(800, 400);
        view.show();
    }

    int viewRow() const { return view.currentIndex().row(); }
    // Reads column 1, the description, of the view's current row.
    QString shownName() const { return view.currentIndex().siblingAtColumn(1).data().toString(); }

    QTableView view;
    DataGrid grid;
    DataControl control;
};

} // namespace

// A twip is 1/1440 inch, so 1500 twips at 96 dpi give 1500*96/1440 = 100 pixels; 5500 give 366.67,
// expected as 367; and 10 give 0.67, expected as 1 rather than 0.
TEST(DataGridWidths, TwipsBecomePixelsAtTheScreensResolution) {
    EXPECT_EQ(twipsToPixels(1500, 96), 100);
    EXPECT_EQ(twipsToPixels(5500, 96), 367);
    EXPECT_EQ(twipsToPixels(1500, 144), 150);
    EXPECT_EQ(twipsToPixels(10, 96), 1);
}

TEST_F(DataGridTest, ColumnsAreLaidOutReadOnlyWithNoCaptionCut) {
    QSignalSpy changes(&grid, &DataGrid::RowColChange);
    grid.bind(&control);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(viewRow(), 0);
    EXPECT_TRUE(view.isColumnHidden(0));
    // The current cell is never one out of sight.
    EXPECT_EQ(view.currentIndex().column(), 1);
    const QHeaderView* header = view.horizontalHeader();
    const int dpi = view.logicalDpiX();
    // The Descrizione column takes the larger of its converted twips and the header's own size
    // hint, so its caption is never cut.
    EXPECT_EQ(view.columnWidth(1), std::max(twipsToPixels(5500, dpi), header->sectionSizeHint(1)));
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(view.isColumnHidden(i));
        const QString caption = view.model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_GE(view.columnWidth(i), view.fontMetrics().horizontalAdvance(caption));
        EXPECT_GE(view.columnWidth(i), header->sectionSizeHint(i));
    }
    EXPECT_EQ(view.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral(" Cap"));
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view.model()->flags(view.model()->index(0, 1)) & Qt::ItemIsEditable);
    // Rows stay compact: at most eight pixels above the font height.
    EXPECT_LE(view.rowHeight(0), view.fontMetrics().height() + 8);
}

TEST_F(DataGridTest, TheUsersMovesReachTheDataControlOnceEach) {
    grid.bind(&control);
    QSignalSpy changes(&grid, &DataGrid::RowColChange);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(3, 1)).center());
    EXPECT_EQ(control.currentRow(), 3);
    EXPECT_EQ(changes.size(), 1);
    // Another column of the same row is a change of the grid's cell, not of the record.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(3, 2)).center());
    EXPECT_EQ(control.currentRow(), 3);
    EXPECT_EQ(changes.size(), 2);
    // Keyboard moves count too: Down from row 3 takes the control to row 4 with the third change.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(control.currentRow(), 4);
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(DataGridTest, TheGridFollowsEveryMoveOfTheDataControlOnceEach) {
    grid.bind(&control);
    QSignalSpy changes(&grid, &DataGrid::RowColChange);

    // In the filter the doubled quote stands for one apostrophe, so the pattern matches names
    // starting with L'AQ.
    control.find(QStringLiteral("[descrizione] like 'L''AQ%'"));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(shownName(), QStringLiteral("L'AQUILA"));
    EXPECT_EQ(viewRow(), control.currentRow());
    // The view scrolls so that the found row lies inside the viewport.
    EXPECT_TRUE(view.viewport()->rect().intersects(view.visualRect(view.currentIndex())));

    // A search with no match still counts as one move, and it leaves the view with no current
    // cell.
    control.find(QStringLiteral("[descrizione] like 'NESSUNO%'"));
    EXPECT_EQ(changes.size(), 2);
    EXPECT_FALSE(view.currentIndex().isValid());

    control.refresh();
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(viewRow(), 0);

    control.setCurrentRow(10);
    // The name in row 11 is read before row 10 is deleted, because the deletion moves that record
    // up into row 10, where the view must then stand.
    const QString eleventh = control.value(11, 1).toString();
    changes.clear();
    control.deleteCurrent();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(viewRow(), 10);
    EXPECT_EQ(shownName(), eleventh);

    changes.clear();
    control.addNew();
    control.setField(QStringLiteral("DESCRIZIONE"), QStringLiteral("NUOVO"));
    control.update();
    EXPECT_EQ(changes.size(), 1);
    // The new record is expected at the last row, not at its sorted place.
    EXPECT_EQ(viewRow(), control.recordCount() - 1);
    EXPECT_EQ(shownName(), QStringLiteral("NUOVO"));
}
