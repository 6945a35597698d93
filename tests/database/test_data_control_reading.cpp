// The rows of a data control read as they are first asked for: what the recordset holds,
// finds and writes is the same whichever rows have been read, and a table changed by
// another user in the meantime is shown as the engine holds it then.
#include "DatabaseFixture.h"
#include "WriteLock.h"
#include "database/DataControl.h"
#include "database/DatabaseErrors.h"
#include "platform/KovaError.h"
#include "platform/PrefixSettings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using kovaconf::KovaError;
using kovaconf::database::DataControl;
using kovaconf::demo::DemoDatabase;
namespace errors = kovaconf::database::errors;

namespace {

const QString comuniSource = QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE");

class DataControlReadingTest : public kovaconf::testing::DatabaseFixture {
protected:
    // Binds and refreshes in the constructor, so each test begins on row 0 of the full sorted
    // record source.
    DataControlReadingTest()
        : file(createDatabase(DemoDatabase::Anagrafico)) {
        control.setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file +
            QStringLiteral(";Jet OLEDB:Database Password=tramoli"));
        control.setRecordSource(comuniSource);
        control.refresh();
    }

    // Every row of the record source as the engine yields it now, row id first.
    QList<QVariantList> engineRows() const {
        // rowid comes first so tests can pick rows by id, then drop it with mid(1) to compare with
        // the recordset.
        return sql(file, QStringLiteral("SELECT rowid, * FROM TAB_COMUNI ORDER BY DESCRIZIONE"));
    }

    // The values of a row of the recordset.
    QVariantList row(int position) const {
        // Goes through value(position, column) for each field name, so calling this is itself a
        // read of that row.
        QVariantList values;
        for (int column = 0; column < control.fieldNames().size(); ++column)
            values.append(control.value(position, column));
        return values;
    }

    // Searches from row 0 for the first description starting with name, and returns the row found,
    // or -1 at the end of records.
    int rowOf(const QString& name) {
        control.setCurrentRow(0);
        control.find(QStringLiteral("[descrizione] like '") + name + QStringLiteral("%'"));
        return control.currentRow();
    }

    QString file;
    DataControl control;
};

} // namespace

TEST_F(DataControlReadingTest, EveryRowShowsWhatTheRecordSourceYieldsInWhateverOrderItIsRead) {
    const QList<QVariantList> expected = engineRows();
    ASSERT_EQ(control.recordCount(), expected.size());
    // The last row first, then a row of each block from the end backwards, then all.
    EXPECT_EQ(row(control.recordCount() - 1), expected.last().mid(1));
    // ZUNGRI sorts last in the demo data.
    EXPECT_EQ(control.value(control.recordCount() - 1, 1).toString(), QStringLiteral("ZUNGRI"));
    // Steps of 97 from the end touch rows spread over the whole recordset, out of order, before
    // the full pass in order.
    for (int position = control.recordCount() - 1; position >= 0; position -= 97)
        ASSERT_EQ(row(position), expected.at(position).mid(1)) << position;
    for (int position = 0; position < control.recordCount(); ++position)
        ASSERT_EQ(row(position), expected.at(position).mid(1)) << position;
}

TEST_F(DataControlReadingTest, RowsReadAfterADeletionOrAnInsertionKeepTheirPositions) {
    // Deletes row 0 and adds a row. The new row is placed at the end of the recordset, not where
    // the ORDER BY would put it.
    control.deleteCurrent();
    control.addNew();
    control.setField(QStringLiteral("DESCRIZIONE"), QStringLiteral("AAA NUOVO"));
    control.setField(QStringLiteral("CODICEPV"), QStringLiteral("XX"));
    control.update();
    const int inserted = control.currentRow();
    EXPECT_EQ(inserted, control.recordCount() - 1);
    EXPECT_EQ(control.value(inserted, 1).toString(), QStringLiteral("AAA NUOVO"));

    QList<QVariantList> expected = engineRows();
    expected.removeFirst(); // the new row sorts first, the recordset keeps it at its end
    // The rows the recordset keeps must still line up with the engine's order once the new row is
    // set aside.
    for (int position = 0; position < inserted; ++position)
        ASSERT_EQ(row(position), expected.at(position).mid(1)) << position;
}

TEST_F(DataControlReadingTest, ARowFoundOrEditedBeforeItsValuesWereShownIsWrittenByItsId) {
    // ZUNGRI is reached by find without its values ever being shown, and the write must still
    // reach the engine row with that rowid.
    const int zungri = rowOf(QStringLiteral("ZUNGRI"));
    ASSERT_EQ(zungri, control.recordCount() - 1);
    const qint64 id = engineRows().last().first().toLongLong();
    control.setField(QStringLiteral("CAP"), QStringLiteral("Z9999"));
    control.update();
    EXPECT_EQ(control.field(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("ZUNGRI"));
    EXPECT_EQ(control.field(QStringLiteral("CAP")).toString(), QStringLiteral("Z9999"));
    EXPECT_EQ(
        sql(file, QStringLiteral("SELECT DESCRIZIONE, CAP FROM TAB_COMUNI WHERE rowid = ?"), {id}),
        (QList<QVariantList>{{QStringLiteral("ZUNGRI"), QStringLiteral("Z9999")}}));
    // Exactly one row got the new CAP, so the update hit one row only.
    EXPECT_EQ(sql(file, QStringLiteral("SELECT count(*) FROM TAB_COMUNI WHERE CAP = 'Z9999'"))
                  .first()
                  .first()
                  .toInt(),
              1);

    // After the refresh, deleting the last row through the control removes that rowid from the
    // file.
    control.refresh();
    const int last = control.recordCount() - 1;
    control.setCurrentRow(last);
    control.deleteCurrent();
    EXPECT_EQ(control.recordCount(), last);
    EXPECT_TRUE(
        sql(file, QStringLiteral("SELECT * FROM TAB_COMUNI WHERE rowid = ?"), {id}).isEmpty());
}

// Which rows the recordset holds is settled by the refresh; a row's values are the
// engine's when the row is first read.
TEST_F(DataControlReadingTest, ChangesByAnotherUserBeforeARowIsReadShowAsTheyAre) {
    const QList<QVariantList> before = engineRows();
    const int changed = 5000;
    const int deleted = 6000;
    const qint64 changedId = before.at(changed).first().toLongLong();
    const qint64 deletedId = before.at(deleted).first().toLongLong();
    // Another connection changes row 5000, deletes row 6000 and adds a row that sorts first. All
    // of this happens after the refresh and before those rows are read.
    sql(file,
        QStringLiteral("UPDATE TAB_COMUNI SET CAP = '99999', IDCODFIS = NULL "
                       "WHERE rowid = ?"),
        {changedId});
    sql(file, QStringLiteral("DELETE FROM TAB_COMUNI WHERE rowid = ?"), {deletedId});
    sql(file, QStringLiteral("INSERT INTO TAB_COMUNI VALUES ('   ', 'AAA ALTRO', 'XX', ' ', '')"));
    QSignalSpy failures(&control, &DataControl::readFailed);

    // The count ignores the insertion. The changed row shows its new values, the deleted row five
    // nulls, and its neighbour is untouched; none of this counts as a read failure.
    EXPECT_EQ(control.recordCount(), before.size());
    EXPECT_EQ(control.value(changed, 3).toString(), QStringLiteral("99999"));
    EXPECT_EQ(
        row(changed),
        sql(file, QStringLiteral("SELECT * FROM TAB_COMUNI WHERE rowid = ?"), {changedId}).first())
        << "values as Qt Sql reads them";
    EXPECT_EQ(row(deleted), QVariantList(5));
    EXPECT_EQ(row(deleted + 1), before.at(deleted + 1).mid(1));
    EXPECT_TRUE(failures.isEmpty());

    // The deleted row cannot be updated or deleted. The error text is the record-not-found text
    // for the file, and the count stays the same.
    control.setCurrentRow(deleted);
    control.setField(QStringLiteral("CAP"), QStringLiteral("11111"));
    try {
        control.update();
        ADD_FAILURE() << "a row deleted elsewhere cannot be updated";
    } catch (const KovaError& error) {
        EXPECT_EQ(error.text(), errors::recordNotFound(file).text());
    }
    EXPECT_THROW(control.deleteCurrent(), KovaError);
    EXPECT_EQ(control.recordCount(), before.size());
    EXPECT_EQ(sql(file, QStringLiteral("SELECT count(*) FROM TAB_COMUNI WHERE CAP = '11111'"))
                  .first()
                  .first()
                  .toInt(),
              0);

    // Refresh takes in the insertion, which sorts first, and drops the deletion, so the count
    // comes out the same.
    control.refresh();
    EXPECT_EQ(control.recordCount(), before.size());
    EXPECT_EQ(control.value(0, 1).toString(), QStringLiteral("AAA ALTRO"));
}

TEST_F(DataControlReadingTest, RowsThatCannotBeReadShowNullsAndAreReportedOnce) {
    // The connection string is set again and refreshed after the timeout is lowered.
    kovaconf::platform::PrefixSettings::setValue(QStringLiteral("database/busyTimeout"), 50);
    control.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                file + QStringLiteral(";Jet OLEDB:Database Password=tramoli"));
    control.refresh();
    const QList<QVariantList> expected = engineRows();
    QSignalSpy failures(&control, &DataControl::readFailed);
    {
        const kovaconf::testing::WriteLock lock(file);
        EXPECT_EQ(row(1), expected.at(1).mid(1)) << "the first rows are read by the refresh";
        // Rows not yet read cannot be read under the lock and come back as five nulls. readFailed
        // reports this once, with a reason naming the file.
        EXPECT_EQ(row(4000), QVariantList(5));
        EXPECT_EQ(row(4001), QVariantList(5));
        ASSERT_EQ(failures.size(), 1);
        const QString reason = failures.first().first().toString();
        EXPECT_TRUE(reason.contains(QStringLiteral("bloccato"))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(file)) << reason.toStdString();
    }
    // A row that failed stays null after the lock is gone, with no new report, until a refresh
    // reads it again.
    EXPECT_EQ(row(4000), QVariantList(5));
    EXPECT_EQ(failures.size(), 1);
    control.refresh();
    EXPECT_EQ(row(4000), expected.at(4000).mid(1));
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(DataControlReadingTest, ARefreshThatCannotReadTheRecordSourceFailsAndKeepsTheRows) {
    kovaconf::platform::PrefixSettings::setValue(QStringLiteral("database/busyTimeout"), 50);
    control.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                file + QStringLiteral(";Jet OLEDB:Database Password=tramoli"));
    control.refresh();
    control.setCurrentRow(3);
    const QVariantList shown = row(3);

    // A missing table, a missing order column and the lock each make refresh fail with
    // ProviderFailure, naming the file and the cause. Each time the old rows, count and position
    // stay.
    const struct {
        const char* source;
        const char* reason;
    } cases[] = {
        {"SELECT * FROM TAB_ASSENTE ORDER BY DESCRIZIONE", "TAB_ASSENTE"},
        {"SELECT * FROM TAB_COMUNI ORDER BY NOME", "NOME"},
        {"SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE", "bloccato"},
    };
    // The lock is held across all cases. The last source is valid, so only the lock makes it fail.
    const kovaconf::testing::WriteLock lock(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        control.setRecordSource(QString::fromUtf8(c.source));
        try {
            control.refresh();
            ADD_FAILURE() << "the refresh must fail";
        } catch (const KovaError& error) {
            EXPECT_EQ(error.number(), errors::ProviderFailure);
            EXPECT_TRUE(error.text().contains(file)) << error.what();
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.reason))) << error.what();
        }
        EXPECT_EQ(control.recordCount(), 7904);
        EXPECT_EQ(control.currentRow(), 3);
        EXPECT_EQ(row(3), shown);
    }
}
