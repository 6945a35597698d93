/*
 * Checks RecordsetModel, which shows chosen fields of a DataControl's records as columns with
 * their own headers and alignment. The fixture's members are built before SetUp runs, so the model
 * exists on the control before refresh fills it. A QAbstractItemModelTester in fatal mode checks
 * every change the model reports. The tests read cells and headers, then change records through
 * the control and count the model signals that follow, one signal per operation.
 */
#include "DatabaseFixture.h"
#include "database/DataControl.h"
#include "database/RecordsetModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using kovaconf::demo::DemoDatabase;
using namespace kovaconf::database;

namespace {

// Members are built in declaration order (control, model, tester) and destroyed in reverse, so the
// model's pointer to the control stays valid for the model's whole life.
class RecordsetModelTest : public kovaconf::testing::DatabaseFixture {
protected:
    void SetUp() override {
        file = createDatabase(DemoDatabase::Pratiche);
        control.setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        control.setRecordSource(QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA"));
        control.refresh();
    }

    QString file;
    DataControl control;
    // Each spec names a source field, a header and an optional alignment. "codpRv" still finds
    // CODPRV, because field names match regardless of case.
    RecordsetModel model{
        &control,
        {{QStringLiteral("Provincia"), QStringLiteral("Provincia")},
         {QStringLiteral("Estremi_autorizzazione"), QStringLiteral("Estremi autorizzazione")},
         {QStringLiteral("codpRv"), QStringLiteral("Pv"), Qt::AlignCenter}}};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(RecordsetModelTest, ShowsTheConfiguredColumnsInTheirOrder) {
    // Five demo rows, and three columns from the specs rather than from the table's own columns.
    ASSERT_EQ(model.rowCount(), 5);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Pv"));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("L'AQUILA"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("AQ"));
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // A column configured without an alignment reports left and vertically centred.
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
}

TEST_F(RecordsetModelTest, FollowsInsertUpdateDeleteAndRefresh) {
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // addNew, then setField, then update commits one new record. The model reports exactly one
    // rowsInserted and shows the record appended at row 5, not in its PROVINCIA position.
    control.addNew();
    control.setField(QStringLiteral("PROVINCIA"), QStringLiteral("ANCONA"));
    control.setField(QStringLiteral("CODPRV"), QStringLiteral("AN"));
    control.update();
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.index(5, 0).data().toString(), QStringLiteral("ANCONA"));

    // After update the new record stays current, so this second edit changes it and the model
    // reports a single dataChanged.
    control.setField(QStringLiteral("CODPRV"), QStringLiteral("XX"));
    control.update();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.index(5, 2).data().toString(), QStringLiteral("XX"));

    // Row 0 is L'AQUILA; deleting it must emit one rowsRemoved.
    control.setCurrentRow(0);
    control.deleteCurrent();
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(model.rowCount(), 5);

    // refresh runs the ORDER BY again, so the model resets, and ANCONA now sorts first.
    control.refresh();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("ANCONA"));
}

TEST_F(RecordsetModelTest, AFieldTheSourceLacksShowsEmptyCells) {
    // A field the recordset lacks still gives a column: its cells hold an invalid QVariant, and
    // the row count still comes from the control.
    RecordsetModel other(&control, {{QStringLiteral("MANCA"), QStringLiteral("Manca")},
                                    {QStringLiteral("provincia"), QStringLiteral("Provincia")}});
    EXPECT_EQ(other.rowCount(), 5);
    EXPECT_FALSE(other.index(0, 0).data().isValid());
    EXPECT_EQ(other.index(0, 1).data().toString(), QStringLiteral("L'AQUILA"));
}
