/*
 * Exercises the PCL printer wizard through WizardFixture. Each fixture test fixes the printers the
 * system reports and the list the set-up program will leave installed, opens the wizard, presses a
 * button, then checks visibility, dialog result, the QUARO.INI bytes and the recorded prompts. The
 * combo box holds the snapshot taken at open: an empty row, then the printers in system order.
 * Avanti compares the list after set-up against that snapshot. The driver directory test reaches
 * operatingSystemFamily and driverDirectory only through version values stored in PrefixSettings.
 */
#include "QuaroIni.h"
#include "WizardFixture.h"
#include "platform/PrefixSettings.h"
#include "wizard/PrinterDriverDirectory.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using kovaconf::platform::PrefixSettings;
using kovaconf::testing::iniEntry;
using kovaconf::testing::PromptRecord;
using kovaconf::testing::TempPrefix;
using kovaconf::testing::WizardFixture;

namespace {

// Shared printer name that several tests list both before and after set-up, so it never counts as
// new.
const QString pcl5e = QStringLiteral("HP LaserJet 4000 Series PCL 5e");

// Returns the item texts in index order, so a comparison also checks order and the leading empty
// row.
QStringList comboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

TEST_F(WizardFixture, FormAsDesignedWithTheSnapshotAndTheDriverDirectory) {
    setPrinters({QStringLiteral("Zeta"), pcl5e});
    open();
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Configurazione stampante PCL "));
    const std::pair<const char*, const char*> labels[] = {
        {"Label2", "Per configurare la stampante PCL da utilizzare per la conversione dei "
                   "documenti di QUARO nel formato previsto per il deposito bilancio, impostare "
                   "come segue, i parametri richiesti dal wizard di creazione nuove stampanti:"},
        {"Label3", "Tipo di stampante:"},
        {"Label4", "Stampante locale"},
        {"Label1", "Porta utilizzata:"},
        {"Label5", "LPT1"},
        {"Label6", "Alla successiva richiesta di Porta utilizzata selezionare"},
        {"Label7", "Disco driver"},
        {"Label15", "Indicare in sfoglia il Path"},
        {"DirLab", "C:\\QUARO\\HPXP2000"},
        {"Label8", "Modello :"},
        {"Label9", "HP Laserjet 4000 Series Pcl 5e"},
        {"Label10", "Nome stampante:"},
        {"Label11", "Stampante PCL"},
        {"Label12", "Stampante di default:"},
        {"Label13", "NO"},
        {"Label14", "Cliccando sul bottone Avanti, verrà attivato il wizard di creazione nuove "
                    "stampanti"},
    };
    // Starting at -1 lets the first label pass whatever its position; each later label must sit at
    // or below the one before.
    int previousTop = -1;
    for (const auto& [name, text] : labels) {
        const QLabel* label = control<QLabel>(name);
        ASSERT_NE(label, nullptr);
        // fromUtf8 is needed because some texts hold non-ASCII letters such as the accented a in
        // Label14.
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
        // The rows follow one another from top to bottom.
        const int top = label->mapTo(wizard.get(), QPoint(0, 0)).y();
        EXPECT_GE(top, previousTop) << name;
        previousTop = top;
    }
    EXPECT_EQ(control<QPushButton>("Command1")->text(), QStringLiteral("A&vanti >"));
    EXPECT_EQ(control<QPushButton>("Command2")->text(), QStringLiteral("&Aiuto"));
    EXPECT_EQ(control<QPushButton>("Command3")->text(), QStringLiteral("A&nnulla"));
    // Expects an empty first entry, then the printers exactly as setPrinters gave them.
    EXPECT_EQ(comboItems(control<QComboBox>("cmbprinter")),
              (QStringList{QString(), QStringLiteral("Zeta"), pcl5e}));
}

TEST(PrinterDriverDirectory, FollowsTheOperatingSystemFamily) {
    const struct {
        int platformId, major, minor;
        const char* family;
        const char* directory;
    } cases[] = {
        {2, 6, 0, "WINXP2000", "C:\\QUARO\\HPXP2000"},
        {2, 5, 1, "WINXP2000", "C:\\QUARO\\HPXP2000"},
        {2, 4, 0, "WINNT40", "C:\\QUARO\\HPNT40"},
        {1, 4, 90, "WINME", "C:\\QUARO\\HPME"},
        {1, 4, 10, "WIN9598", "C:\\QUARO\\HP9598"},
        {1, 4, 0, "WIN9598", "C:\\QUARO\\HP9598"},
    };
    for (const auto& testCase : cases) {
        // A fresh prefix per case keeps version values from one row out of the next.
        const TempPrefix prefix;
        PrefixSettings::setValue(QStringLiteral("version/platformId"), testCase.platformId);
        PrefixSettings::setValue(QStringLiteral("version/major"), testCase.major);
        PrefixSettings::setValue(QStringLiteral("version/minor"), testCase.minor);
        EXPECT_EQ(kovaconf::wizard::operatingSystemFamily(), QString::fromUtf8(testCase.family));
        EXPECT_EQ(kovaconf::wizard::driverDirectory(QStringLiteral("C:\\QUARO")),
                  QString::fromUtf8(testCase.directory))
            << testCase.platformId << ' ' << testCase.major << '.' << testCase.minor;
    }
}

TEST_F(WizardFixture, AvantiRecordsTheFirstPrinterAddedInTheSystemsOrder) {
    setPrinters({QStringLiteral("Esistente"), pcl5e});
    // Walk in system order: Esistente is in the snapshot, Stampante PCL is not and is recorded,
    // and Altra Nuova is also new but comes later, so it is ignored.
    setSetUpProgramInstalling({QStringLiteral("Esistente"), QStringLiteral("Stampante PCL"), pcl5e,
                               QStringLiteral("Altra Nuova")});
    open();
    pressAvanti();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(iniEntry(iniPath(), QStringLiteral("STAMPA"), QStringLiteral("StampantePCL")),
              QStringLiteral("Stampante PCL"));
    // The entry already in the file keeps its spelling; nothing else changes.
    EXPECT_EQ(iniBytes(), "[Installazione]\r\nHomedir=C:\\QUARO\r\n\r\n[STAMPA]\r\n"
                          "StampantePCL=Stampante PCL\r\n");
    // A successful record shows no message box.
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(WizardFixture, NothingNewLeavesTheWizardOpenAndTheFileUnchanged) {
    // A printer only renamed in case and blanks is no new printer.
    setPrinters({QStringLiteral("Esistente"), pcl5e});
    // The uppercase, blank-padded Esistente and the lowercased model both match snapshot entries,
    // so nothing counts as new.
    setSetUpProgramInstalling({QStringLiteral(" ESISTENTE "), pcl5e.toLower()});
    open();
    // Taken after open, so only what Avanti does is compared.
    const QByteArray before = iniBytes();
    pressAvanti();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(prompt.records().empty());

    // The snapshot is not retaken: a printer added at a second try is found against it.
    setSetUpProgramInstalling({QStringLiteral("Esistente"), QStringLiteral("Seconda")});
    pressAvanti();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(iniEntry(iniPath(), QStringLiteral("STAMPA"), QStringLiteral("STAMPANTEPCL")),
              QStringLiteral("Seconda"));
}

TEST_F(WizardFixture, AnnullaClosesAndWritesNothing) {
    setPrinters({pcl5e});
    open();
    const QByteArray before = iniBytes();
    pressAnnulla();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(WizardFixture, AiutoDoesNothing) {
    setPrinters({pcl5e});
    open();
    const QByteArray before = iniBytes();
    control<QPushButton>("Command2")->click();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(WizardFixture, WithoutASetUpProgramTheUserIsToldWhatToInstall) {
    setPrinters({pcl5e});
    const QByteArray savedPath = qgetenv("PATH");
    // With PATH holding only the temporary root, no set-up program can be found.
    qputenv("PATH", prefix.root().toUtf8());
    open();
    const QByteArray before = iniBytes();
    pressAvanti();
    // Restored before the ASSERT below, because a failing ASSERT returns early and would leave
    // PATH changed for later tests.
    qputenv("PATH", savedPath);
    ASSERT_EQ(prompt.records().size(), 1U);
    const PromptRecord& message = prompt.records().front();
    EXPECT_EQ(message.title, QStringLiteral("Informazione"));
    // The style value is pinned exactly as the wizard passes it.
    EXPECT_EQ(message.style, 64);
    EXPECT_TRUE(message.text.contains(QStringLiteral("system-config-printer")));
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(WizardFixture, PrinterThatCannotBeRecordedIsReportedAndTheWizardStaysOpen) {
    setPrinters({pcl5e});
    setSetUpProgramInstalling({pcl5e, QStringLiteral("Nuova")});
    // A read-only file makes the write of the new printer fail.
    QFile(iniPath()).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    open();
    const QByteArray before = iniBytes();
    pressAvanti();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().front().startsWith(
        QStringLiteral("Impossibile registrare la stampante \"Nuova\" in QUARO.INI.\n")));
    EXPECT_EQ(prompt.records().front().title, QStringLiteral("QUARO  - Configurazione"));
    // The failure uses a different title and style from the missing-program notice.
    EXPECT_EQ(prompt.records().front().style, 16);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(iniBytes(), before);
}
