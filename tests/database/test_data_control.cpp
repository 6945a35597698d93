/*
 * Exercises DataControl against demo databases made by DatabaseFixture. The control is bound by
 * connection string, command type and a one-table record source, then refresh loads the rows and
 * stands on the first. The tests drive navigation with setCurrentRow and find, and edits with
 * addNew, setField, update and deleteCurrent. They compare the control's rows with what direct sql
 * queries on the file report. Failures arrive as KovaError, whose number is compared with the
 * database error codes. A WriteLock holds the file for another connection, and QSignalSpy counts
 * the currentRowChanged and rowChanged signals.
 */
#include "DatabaseFixture.h"
#include "WriteLock.h"
#include "database/DataControl.h"
#include "database/DatabaseErrors.h"
#include "platform/KovaError.h"
#include "platform/PrefixSettings.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using kovaconf::KovaError;
using kovaconf::database::DataControl;
using kovaconf::demo::DemoDatabase;
using kovaconf::demo::DemoRows;
namespace errors = kovaconf::database::errors;

namespace {

const QString comuniSource = QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE");
const QString bolloSource = QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA");

class DataControlTest : public kovaconf::testing::DatabaseFixture {
protected:
    // A data control bound the way the dialog binds it, refreshed.
    void bind(const QString& file, const QString& source) {
        // These settings are used only by the refresh that follows. A connection string set later
        // waits for the next refresh, as the last test checks.
        control.setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file +
            QStringLiteral(";Jet OLEDB:Database Password=tramoli"));
        control.setCommandType(kovaconf::database::adCmdText);
        control.setRecordSource(source);
        control.refresh();
    }

    // Reads a field of the current row as text, with the name matched without regard to case. With
    // no current row the call throws NoCurrentRecord.
    QString current(const char* field) const {
        return control.field(QString::fromUtf8(field)).toString();
    }

    // Runs the action and returns the number of the KovaError it throws, or 0 when it returns
    // normally. Other exceptions pass through.
    static int errorNumber(const std::function<void()>& action) {
        try {
            action();
        } catch (const KovaError& error) {
            return error.number();
        }
        return 0;
    }

    DataControl control;
};

} // namespace

TEST_F(DataControlTest, RefreshReadsTheRecordSourceAndStandsOnTheFirstRow) {
    const QString file = createDatabase(DemoDatabase::Anagrafico);
    // The spy is attached before bind, so the single emission it counts comes from refresh
    // standing on row 0.
    QSignalSpy rowChanges(&control, &DataControl::currentRowChanged);
    bind(file, comuniSource);
    EXPECT_EQ(control.recordCount(), 7904);
    EXPECT_EQ(control.currentRow(), 0);
    EXPECT_EQ(rowChanges.size(), 1);
    EXPECT_EQ(current("descrizione"), QStringLiteral("ABANO TERME"));
    EXPECT_EQ(current("IdCodFis"), QStringLiteral("A001"));
    // The names come back in upper case, while the lookups above used other casings.
    EXPECT_EQ(control.fieldNames(),
              (QStringList{QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"),
                           QStringLiteral("CODICEPV"), QStringLiteral("CAP"),
                           QStringLiteral("IDCODFIS")}));
}

TEST_F(DataControlTest, FindMovesForwardToTheFirstMatch) {
    bind(createDatabase(DemoDatabase::Anagrafico), comuniSource);
    QSignalSpy rowChanges(&control, &DataControl::currentRowChanged);

    struct Case {
        const char* criterion;
        const char* expected; // nullptr: end of records
    };
    // Matching ignores case, also for accented letters, and a doubled quote stands for one quote.
    // 'A_%' finds nothing although ABANO TERME exists, so the underscore is taken literally. '%'
    // alone matches the first row.
    const Case cases[] = {
        {"[descrizione] like 'L''AQUILA%'", "L'AQUILA"},
        {"[DESCRIZIONE] LIKE 'l''aq%'", "L'AQUILA"},
        {"[descrizione] like 'forlì%'", "FORLÌ"},
        {"[descrizione] like 'FORLÌ%'", "FORLÌ"},
        {"[descrizione] like 'ZZZ%'", nullptr},
        {"[descrizione] like 'A_%'", nullptr},
        {"[descrizione] like '%'", "ABANO TERME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        // Each case starts again from row 0. The spy is cleared so that exactly one emission per
        // find is counted, and it must carry the new row, which is -1 at the end of records.
        control.refresh();
        rowChanges.clear();
        control.find(QString::fromUtf8(c.criterion));
        ASSERT_EQ(rowChanges.size(), 1);
        EXPECT_EQ(rowChanges.first().first().toInt(), control.currentRow());
        if (c.expected == nullptr) {
            EXPECT_TRUE(control.eof());
            EXPECT_EQ(control.currentRow(), -1);
            // At the end of records there is no current row, so reading a field throws
            // NoCurrentRecord.
            EXPECT_EQ(errorNumber([this] { current("descrizione"); }), errors::NoCurrentRecord);
        } else {
            EXPECT_EQ(current("descrizione"), QString::fromUtf8(c.expected));
        }
    }
}

TEST_F(DataControlTest, FindSearchesOnlyFromTheCurrentRowOn) {
    bind(createDatabase(DemoDatabase::Anagrafico), comuniSource);
    control.find(QStringLiteral("[descrizione] like 'ROMA%'"));
    const int roma = control.currentRow();
    // find includes the current row in its search, so repeating a find that matched stays put.
    control.find(QStringLiteral("[descrizione] like 'ROMA%'"));
    EXPECT_EQ(control.currentRow(), roma);
    // MILANO sorts before ROMA, so a search starting past ROMA runs to the end. A second find from
    // the end of records stays there.
    control.setCurrentRow(roma + 1);
    control.find(QStringLiteral("[descrizione] like 'MILANO%'"));
    EXPECT_TRUE(control.eof());
    control.find(QStringLiteral("[descrizione] like 'MILANO%'"));
    EXPECT_TRUE(control.eof());
}

TEST_F(DataControlTest, FindRefusesOtherCriteriaAndUnknownColumns) {
    bind(createDatabase(DemoDatabase::Anagrafico), comuniSource);
    // Only the form [column] like 'prefix%' is accepted. A plain comparison, an undoubled quote, a
    // pattern without a trailing %, and text after the pattern are each refused with
    // InvalidArgument.
    for (const char* criterion :
         {"descrizione = 'ROMA'", "[descrizione] like 'L'AQUILA%'", "[descrizione] like 'ROMA'",
          "[descrizione] like 'ROMA%' OR 1=1", "[descrizione] like 'X%'; DROP TABLE TAB_COMUNI"}) {
        EXPECT_EQ(errorNumber([&] { control.find(QString::fromUtf8(criterion)); }),
                  errors::InvalidArgument)
            << criterion;
    }
    // A well-formed criterion on a column the record source lacks gives ItemNotFound instead.
    EXPECT_EQ(errorNumber([this] { control.find(QStringLiteral("[nome] like 'ROMA%'")); }),
              errors::ItemNotFound);
    // Refused criteria leave the position and the rows untouched.
    EXPECT_EQ(control.currentRow(), 0);
    EXPECT_EQ(control.recordCount(), 7904);
}

TEST_F(DataControlTest, DeleteRemovesOnlyTheCurrentOfTwoIdenticalRows) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    // Two rows equal in every column. The counts below show that only one of them is removed.
    for (int i = 0; i < 2; ++i)
        sql(file, QStringLiteral("INSERT INTO BOLLO_VIRTUALE VALUES ('BOLZANO', 'Aut. 1', 'BZ')"));
    bind(file, bolloSource);
    // Five demo rows plus the two added ones. BOLZANO sorts first, so the current row is one of
    // the pair.
    ASSERT_EQ(control.recordCount(), 7);
    ASSERT_EQ(current("PROVINCIA"), QStringLiteral("BOLZANO"));
    QSignalSpy rowChanges(&control, &DataControl::currentRowChanged);

    control.deleteCurrent();
    EXPECT_EQ(control.recordCount(), 6);
    // After row 0 is deleted, the next row slides into position 0 and becomes current, with one
    // currentRowChanged.
    EXPECT_EQ(control.currentRow(), 0);
    EXPECT_EQ(current("PROVINCIA"), QStringLiteral("BOLZANO"));
    EXPECT_EQ(rowChanges.size(), 1);
    EXPECT_EQ(sql(file, QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE WHERE CODPRV = 'BZ'"))
                  .first()
                  .first()
                  .toInt(),
              1);
    EXPECT_EQ(
        sql(file, QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE")).first().first().toInt(),
        6);
}

TEST_F(DataControlTest, ADeletionUnderAnotherProgramsLockFailsAndLosesNothing) {
    // Lowers the busy timeout so that the delete under the lock gives up quickly instead of
    // waiting.
    kovaconf::platform::PrefixSettings::setValue(QStringLiteral("database/busyTimeout"), 50);
    const QString file = createDatabase(DemoDatabase::Pratiche);
    bind(file, bolloSource);
    control.setCurrentRow(2);
    const QString provincia = current("PROVINCIA");
    {
        // While the lock is held, the error must name the file and contain the lock wording.
        const kovaconf::testing::WriteLock lock(file);
        try {
            control.deleteCurrent();
            ADD_FAILURE() << "the deletion must fail while the file is locked";
        } catch (const KovaError& error) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("bloccato"))) << error.what();
            EXPECT_TRUE(error.text().contains(file)) << error.what();
        }
    }
    // The failed delete leaves the count, the position and the row the same, both in the control
    // and in the file.
    EXPECT_EQ(control.recordCount(), 5);
    EXPECT_EQ(control.currentRow(), 2);
    EXPECT_EQ(current("PROVINCIA"), provincia);
    EXPECT_EQ(
        sql(file, QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE")).first().first().toInt(),
        5);
}

TEST_F(DataControlTest, DeletingTheLastRowsLeavesTheEndOfRecords) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    bind(file, bolloSource);
    // Deleting the last of five rows moves the current row back to the new last row, 3. The loop
    // below keeps deleting until the end of records is reached.
    control.setCurrentRow(4);
    control.deleteCurrent();
    EXPECT_EQ(control.currentRow(), 3);
    while (!control.eof())
        control.deleteCurrent();
    EXPECT_EQ(control.recordCount(), 0);
    // With no rows left, another delete throws NoCurrentRecord.
    EXPECT_EQ(errorNumber([this] { control.deleteCurrent(); }), errors::NoCurrentRecord);
    EXPECT_TRUE(sql(file, QStringLiteral("SELECT * FROM BOLLO_VIRTUALE")).isEmpty());
}

TEST_F(DataControlTest, AddNewWritesAtOnceAndBecomesCurrent) {
    // DemoRows::None leaves the table empty, so the refresh ends at the end of records.
    const QString file = createDatabase(DemoDatabase::Anagrafico, DemoRows::None);
    bind(file, comuniSource);
    EXPECT_TRUE(control.eof());
    QSignalSpy rowChanges(&control, &DataControl::currentRowChanged);

    // Values made only of spaces must be stored exactly, without trimming or turning into null.
    // The pending value can already be read before update.
    control.addNew();
    control.setField(QStringLiteral("codice"), QStringLiteral("   "));
    control.setField(QStringLiteral("DESCRIZIONE"), QStringLiteral("L'AQUILA"));
    control.setField(QStringLiteral("CodicePv"), QStringLiteral("AQ"));
    control.setField(QStringLiteral("cap"), QStringLiteral(" "));
    EXPECT_EQ(current("descrizione"), QStringLiteral("L'AQUILA"));
    // update writes the row to the file. The new row becomes current at 0 with a single
    // currentRowChanged, and a column never set stays null.
    control.update();

    EXPECT_EQ(control.recordCount(), 1);
    EXPECT_EQ(control.currentRow(), 0);
    ASSERT_EQ(rowChanges.size(), 1);
    EXPECT_EQ(current("CODICE"), QStringLiteral("   "));
    EXPECT_TRUE(control.field(QStringLiteral("IDCODFIS")).isNull());
    const auto rows = sql(file, QStringLiteral("SELECT CODICE, DESCRIZIONE, CAP FROM TAB_COMUNI"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first(), (QVariantList{QStringLiteral("   "), QStringLiteral("L'AQUILA"),
                                          QStringLiteral(" ")}));
}

TEST_F(DataControlTest, UpdateChangesOnlyTheCurrentOfTwoIdenticalRows) {
    const QString file = createDatabase(DemoDatabase::Pratiche, DemoRows::None);
    for (int i = 0; i < 2; ++i)
        sql(file, QStringLiteral("INSERT INTO BOLLO_VIRTUALE VALUES ('PADOVA', 'Aut. 1', 'PD')"));
    bind(file, bolloSource);
    // rowChanged is counted apart from currentRowChanged and fires once for the row written.
    QSignalSpy changed(&control, &DataControl::rowChanged);
    control.setCurrentRow(1);
    // A value holding CR LF is stored and read back intact.
    control.setField(QStringLiteral("estremi_autorizzazione"), QStringLiteral("Aut. 2\r\nriga"));
    control.update();
    EXPECT_EQ(changed.size(), 1);
    // Column 1 is the second column of BOLLO_VIRTUALE. Only row 1 of the identical pair changes,
    // as the file ordered by rowid also shows.
    EXPECT_EQ(control.value(0, 1).toString(), QStringLiteral("Aut. 1"));
    EXPECT_EQ(control.value(1, 1).toString(), QStringLiteral("Aut. 2\r\nriga"));
    const auto rows = sql(file, QStringLiteral("SELECT ESTREMI_AUTORIZZAZIONE FROM BOLLO_VIRTUALE "
                                               "ORDER BY rowid"));
    EXPECT_EQ(rows, (QList<QVariantList>{{QStringLiteral("Aut. 1")},
                                         {QStringLiteral("Aut. 2\r\nriga")}}));
}

TEST_F(DataControlTest, UpdateOfARowDeletedElsewhereFailsAndChangesNothing) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    bind(file, bolloSource);
    // Another connection deletes the record behind row 0, the AQ row that sorts first.
    sql(file, QStringLiteral("DELETE FROM BOLLO_VIRTUALE WHERE CODPRV = 'AQ'"));
    control.setField(QStringLiteral("CODPRV"), QStringLiteral("XX"));
    // update finds nothing to write and throws ProviderFailure. The control keeps five rows and
    // the old value, and no XX row reaches the file.
    EXPECT_EQ(errorNumber([this] { control.update(); }), errors::ProviderFailure);
    EXPECT_EQ(control.recordCount(), 5);
    EXPECT_EQ(control.value(0, 2).toString(), QStringLiteral("AQ"));
    EXPECT_EQ(sql(file, QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE WHERE CODPRV = 'XX'"))
                  .first()
                  .first()
                  .toInt(),
              0);
}

TEST_F(DataControlTest, MovingDropsAnEditNotYetUpdated) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    bind(file, bolloSource);
    // The edit on row 0 is dropped when the current row moves. The update at row 1 therefore never
    // writes CAMBIATA.
    control.setField(QStringLiteral("PROVINCIA"), QStringLiteral("CAMBIATA"));
    control.setCurrentRow(1);
    control.update();
    control.setCurrentRow(0);
    EXPECT_EQ(current("PROVINCIA"), QStringLiteral("L'AQUILA"));
    EXPECT_EQ(sql(file, QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE WHERE PROVINCIA = "
                                       "'CAMBIATA'"))
                  .first()
                  .first()
                  .toInt(),
              0);
}

TEST_F(DataControlTest, RecordSourceOtherThanOneTableIsRefused) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    // A column list, a two-table source and a statement that is not a SELECT are each refused at
    // refresh with InvalidArgument. The unchanged count shows that nothing ran against the table.
    for (const char* source :
         {"SELECT PROVINCIA FROM BOLLO_VIRTUALE", "SELECT * FROM BOLLO_VIRTUALE, TAB_ORIGINE_BIL",
          "DELETE FROM BOLLO_VIRTUALE"}) {
        control.setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        control.setRecordSource(QString::fromUtf8(source));
        EXPECT_EQ(errorNumber([this] { control.refresh(); }), errors::InvalidArgument) << source;
    }
    // A command type of 2 is refused at once.
    EXPECT_EQ(errorNumber([this] { control.setCommandType(2); }), errors::InvalidArgument);
    EXPECT_EQ(
        sql(file, QStringLiteral("SELECT count(*) FROM BOLLO_VIRTUALE")).first().first().toInt(),
        5);
}

TEST_F(DataControlTest, RefreshSeesChangesMadeByOthers) {
    const QString file = createDatabase(DemoDatabase::Pratiche);
    bind(file, bolloSource);
    // The other connection's insert is not seen until refresh, which returns to row 0, where
    // ANCONA sorts first. Its NULL column stays null.
    sql(file, QStringLiteral("INSERT INTO BOLLO_VIRTUALE VALUES ('ANCONA', NULL, 'AN')"));
    EXPECT_EQ(control.recordCount(), 5);
    control.setCurrentRow(3);
    control.refresh();
    EXPECT_EQ(control.recordCount(), 6);
    EXPECT_EQ(control.currentRow(), 0);
    EXPECT_EQ(current("PROVINCIA"), QStringLiteral("ANCONA"));
    EXPECT_TRUE(control.field(QStringLiteral("ESTREMI_AUTORIZZAZIONE")).isNull());
}

TEST_F(DataControlTest, ANewConnectionStringTakesEffectAtTheNextRefresh) {
    const QString first = createDatabase(DemoDatabase::Pratiche);
    // The second file is created empty at another path.
    const QString second =
        createDatabase(DemoDatabase::Pratiche, DemoRows::None, QStringLiteral("D:\\ALTRO"));
    bind(first, bolloSource);
    control.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                second);
    // Setting the connection string alone keeps the first file's five rows, and the refresh
    // switches to the empty second file.
    EXPECT_EQ(control.recordCount(), 5);
    control.refresh();
    EXPECT_EQ(control.recordCount(), 0);
    EXPECT_TRUE(control.eof());
}
