// The load of frmConfigura on a demo installation: every field from the model in both
// modes, the Chambers rows and their coded items, the e-mail client, the components,
// the import list and a load that fails.
#include "DialogFixture.h"
#include "database/CodedItem.h"
#include "demo/DemoPrefix.h"
#include "dialog/pages/ChambersList.h"
#include "platform/KovaError.h"
#include "platform/WindowsPath.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

using kovaconf::KovaError;
using kovaconf::database::codedItemCode;
using kovaconf::testing::DialogFixture;
namespace chambers = kovaconf::dialog::chambers;

// Helpers that read a whole column of a tree widget as a string list in row order, so that each
// test compares every row in a single EXPECT_EQ.
class DialogLoad : public DialogFixture {
protected:
    // Only the top-level items are visited, so the rows of a flat list are read in display order.
    // A view with no rows gives an empty list.
    QStringList column(const char* list, int column) const {
        QStringList texts;
        const auto* view = control<QTreeWidget>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts.append(view->topLevelItem(i)->text(column));
        return texts;
    }

    // The province codes of the lvwCCIAA rows, in order.
    QStringList chamberCodes() const {
        QStringList codes;
        const auto* view = control<QTreeWidget>("lvwCCIAA");
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            codes.append(codedItemCode(chambers::rowText(view->topLevelItem(i))));
        return codes;
    }

    // Takes the coded item of each row's stamp-duty mode through chambers::rowText's companion,
    // stampDutyItem. A row whose mode was not recognised is expected to give an empty code, as the
    // unknown-mode test shows.
    QStringList stampDutyCodes() const {
        QStringList codes;
        const auto* view = control<QTreeWidget>("lvwCCIAA");
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            codes.append(codedItemCode(chambers::stampDutyItem(view->topLevelItem(i))));
        return codes;
    }
};

// The Firma entry is written before the load so that txtfirmadig can be checked against a known
// value; load(false) fills the dialog in the normal mode, not the TuttoModelli one.
TEST_F(DialogLoad, NormalModeFillsEveryFieldFromTheModel) {
    setIni(QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"),
           QStringLiteral("C:\\DIKE\\DIKE.EXE"));
    load(false);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" Procedura trasmissione telematica bilanci - Configurazione"));
    EXPECT_EQ(control<QTabWidget>("SSTab1")->currentIndex(), 0);
    // Filling the fields during the load must not count as a change by the user.
    EXPECT_FALSE(form->state().Modificato);
    EXPECT_EQ(form->state().DirHome, QStringLiteral("C:\\QUARO"));

    // Each field is paired with its expected text, and the field name is streamed with every
    // failure. The two site addresses are read back from the INI file, so they are checked only
    // for being copied as stored. The expected paths differ in trailing backslashes (txtDbAna has
    // one, txtDbCom does not), so the comparison is on exact text.
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"txtDen", QStringLiteral("Studio Associato Bianchi & Ferrè")},
        {"txtEmail", QStringLiteral("segreteria@studiobianchiferre.it")},
        {"SitoInvio", ini(QStringLiteral("Licenza"), QStringLiteral("sitoInvio"))},
        {"Sitopdfa", ini(QStringLiteral("Licenza"), QStringLiteral("sitoPdfa"))},
        {"IDInfoC", QStringLiteral("BFST0427")},
        {"txtDbCom", QStringLiteral("C:\\QUARO\\TABELLE")},
        {"txtDbPra", QStringLiteral("C:\\QUARO\\DATI")},
        {"txtDbAna", QStringLiteral("C:\\QUARO\\DATI\\")},
        {"txtDoc", QStringLiteral("C:\\QUARO\\DOCUMENTI")},
        {"txtPro", QStringLiteral("C:\\QUARO\\PROGRAMMI")},
        {"txtPra", QStringLiteral("C:\\QUARO\\ARCHIVIO")},
        {"txtDrive", QStringLiteral("A:\\")},
        {"txttelemaco", QStringLiteral("C:\\QUARO\\PRTELE\\DATI")},
        {"txtfirmadig", QStringLiteral("C:\\DIKE\\DIKE.EXE")},
        {"txtdir", QString()},
    };
    for (const auto& f : fields)
        EXPECT_EQ(text(f.field), f.value) << f.field;

    EXPECT_EQ(control<QComboBox>("cmbGestPosta")->currentText(),
              QStringLiteral("Microsoft Outlook"));
    EXPECT_EQ(control<QComboBox>("cmbstampapcl")->count(), 0);
    // None of the three import combos has a selection after the load, and the first item of each
    // is an empty entry.
    for (const char* list : {"cmbTipoImp", "cmbLoc", "cmbImpDa"}) {
        EXPECT_EQ(control<QComboBox>(list)->currentIndex(), -1) << list;
        EXPECT_EQ(control<QComboBox>(list)->itemText(0), QString()) << list;
    }
    // cmbTipoImp holds exactly three items, the empty one included.
    EXPECT_EQ(control<QComboBox>("cmbTipoImp")->count(), 3);
    EXPECT_EQ(control<QComboBox>("cmbLoc")->itemText(3), QStringLiteral("REMOTO"));
    EXPECT_GT(control<QComboBox>("cmbImpDa")->count(), 1);

    // These are the demo chambers in list order. Row 2 (FC) has an empty authorization column,
    // while row 3 (AQ) shows its authorization prefixed by its own code.
    EXPECT_EQ(chamberCodes(), (QStringList{QStringLiteral("PD"), QStringLiteral("MI"),
                                           QStringLiteral("FC"), QStringLiteral("AQ")}));
    EXPECT_EQ(column("lvwCCIAA", 2).at(2), QString());
    EXPECT_TRUE(column("lvwCCIAA", 2).at(3).startsWith(QStringLiteral("AQ: aut. ")));
    EXPECT_EQ(column("lvwAppl", 0).first(), QStringLiteral("CONTABILITA' GENERALE"));
    // The doubled backslashes are C++ escapes, so the expected text is the UNC path
    // \\SERVER\STUDIO\ANAGRAFICHE.
    EXPECT_EQ(column("lvwAppl", 3).at(1), QStringLiteral("\\\\SERVER\\STUDIO\\ANAGRAFICHE"));

    // The grids on the tables page are filled as well: the municipalities grid has rows and the
    // stamp-duty grid has three columns.
    EXPECT_GT(control<QTableView>("DataGridCom")->model()->rowCount(), 0);
    EXPECT_EQ(control<QTableView>("DataGridBollo")->model()->columnCount(), 3);
}

// Switching the mode changes the caption and the three database folders to the TUTTOMODELLI ones.
// The documents folder and the four chambers stay the same as in the normal mode.
TEST_F(DialogLoad, TuttoModelliModeShowsItsCaptionAndDirectories) {
    load(true);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" Procedura preparazione invio telematico pratiche Registro Imprese "
                             "- Configurazione"));
    EXPECT_EQ(text("txtDbAna"), QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\DATI"));
    EXPECT_EQ(text("txtDbCom"), QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\TABELLE\\"));
    EXPECT_EQ(text("txtDbPra"), QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\DATI"));
    EXPECT_EQ(text("txtDoc"), QStringLiteral("C:\\QUARO\\DOCUMENTI"));
    EXPECT_EQ(chamberCodes().size(), 4);
}

// Worked trace: entries 1 to 4 are PD, ZZ, FC (mode Q9) and AQ. ZZ is not a known province, so its
// row is dropped and three rows remain. FC stays, now as row 1, but Q9 is not a known mode, so its
// stamp code and its mode column are empty.
TEST_F(DialogLoad, UnknownProvinceIsSkippedAndUnknownModeLeavesItsColumnEmpty) {
    const QString section = QStringLiteral("cameracommercio");
    setIni(section, QStringLiteral("SedecameraCommercio2"), QStringLiteral("ZZ"));
    setIni(section, QStringLiteral("Modbollo3"), QStringLiteral("Q9"));
    load();
    EXPECT_EQ(chamberCodes(),
              (QStringList{QStringLiteral("PD"), QStringLiteral("FC"), QStringLiteral("AQ")}));
    EXPECT_EQ(stampDutyCodes(), (QStringList{QStringLiteral("E"), QString(), QStringLiteral("E")}));
    EXPECT_EQ(column("lvwCCIAA", 1).at(1), QString());
    // PD's mode column is not empty, which shows that the empty text at row 1 comes from the
    // unknown mode and not from the column itself.
    EXPECT_FALSE(column("lvwCCIAA", 1).at(0).isEmpty());
}

// Each case writes the stored value and then calls load() again. A value in quotes with blanks
// around it still selects Microsoft Outlook (index 1), lowercase text matches nothing, and "Altro"
// selects index 2.
TEST_F(DialogLoad, MailClientMatchesWithoutBlanksButWithCase) {
    const struct {
        const char* stored;
        int selected;
    } cases[] = {
        {"\"  Microsoft Outlook  \"", 1},
        {"microsoft outlook", -1},
        {"Altro", 2},
    };
    for (const auto& c : cases) {
        setIni(QStringLiteral("Licenza"), QStringLiteral("gestoreposta"),
               QString::fromUtf8(c.stored));
        load();
        const auto* combo = control<QComboBox>("cmbGestPosta");
        EXPECT_EQ(combo->currentIndex(), c.selected) << c.stored;
        // With no match, the shown text is checked as well as the index.
        if (c.selected < 0) {
            EXPECT_EQ(combo->currentText(), QString()) << c.stored;
        }
    }
}

// The quaro component keeps the blanks inside its quotes, " quaro ", and the pcl2pdf entry gets no
// row at all.
TEST_F(DialogLoad, ComponentsSkipPcl2PdfAndShowTheQuaroVersion) {
    const QString section = QStringLiteral("Componenti");
    setIni(section, QStringLiteral("Componente1.Name"), QStringLiteral("\" quaro \""));
    setIni(section, QStringLiteral("Componente2.Name"), QStringLiteral("\" pcl2pdf \""));
    load();
    EXPECT_EQ(column("lvwComp", 0),
              (QStringList{QStringLiteral(" quaro "), QStringLiteral("QUAROXBRL"),
                           QStringLiteral("DIKE"), QStringLiteral("Privacy")}));
    // The first row's version comes from the quaro installation, and the last row must show some
    // version.
    EXPECT_EQ(column("lvwComp", 1).first(), QStringLiteral("4.20"));
    EXPECT_FALSE(column("lvwComp", 1).last().trimmed().isEmpty());

    // Without the privacy component's file there is no "Privacy" row.
    ASSERT_TRUE(QFile::remove(kovaconf::platform::toNativePath(
        QStringLiteral("C:\\Programmi\\Pardisoli\\bin\\reg\\client\\ZororeduVivavavAzezuva.ocx"))));
    // The file is removed before this second load, and the ASSERT makes sure it existed, so that
    // the missing row really comes from the file.
    load();
    EXPECT_FALSE(column("lvwComp", 0).contains(QStringLiteral("Privacy")));
}

// A quoted value made only of blanks counts as empty. The field then shows the same folder under
// DirHome (C:\QUARO) as the normal load does.
TEST_F(DialogLoad, BlankTransmissionFolderFollowsTheHomeDirectory) {
    setIni(QStringLiteral("Pathnames"), QStringLiteral("TrasmissioneTelematica"),
           QStringLiteral("\"   \""));
    load();
    EXPECT_EQ(text("txttelemaco"), QStringLiteral("C:\\QUARO\\PRTELE\\DATI"));
}

// Both modes are checked. Each run deletes that mode's pratiche folder, builds a fresh form and
// calls carica directly, so the KovaError is caught here. After the failure the form must stay
// hidden, and the common-database connection must not be left open.
TEST_F(DialogLoad, MissingDatabaseDirectoryFailsTheLoad) {
    for (const bool modoTM : {false, true}) {
        const auto directories = modoTM ? kovaconf::demo::tuttoModelliDatabaseDirectories()
                                        : kovaconf::demo::normalDatabaseDirectories();
        const QString pratiche = kovaconf::platform::toNativePath(directories.pratiche);
        ASSERT_TRUE(QDir(pratiche).removeRecursively());
        form = std::make_unique<kovaconf::dialog::frmConfigura>();
        EXPECT_THROW(form->carica(modoTM), KovaError);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->state().connections.cnCom().isOpen());
    }
}

// Changes from a TuttoModelli showing must not carry over. After hide and a normal carica, the
// caption, txtdir, the current tab and the chamber rows all match a first load.
TEST_F(DialogLoad, EveryShowingStartsFromTheDesignedForm) {
    load(true);
    control<QLineEdit>("txtdir")->setText(QStringLiteral("C:\\OLD"));
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    const QPointer<QWidget> earlierPage = control("pageImportazione");
    form->hide();
    form->carica(false);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" Procedura trasmissione telematica bilanci - Configurazione"));
    EXPECT_EQ(text("txtdir"), QString());
    EXPECT_EQ(chamberCodes().size(), 4);
    // The pages of the earlier showing are gone, and the new ones stand in their places.
    EXPECT_TRUE(earlierPage.isNull());
    const auto* tabs = control<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->widget(2), control("pageImportazione"));
}

} // namespace
