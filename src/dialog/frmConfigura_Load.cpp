// Form_Load: the model read from QUARO.INI, the databases opened, the tables page bound
// and every list and field of the four pages filled, in the order later code relies on.
#include "ChambersList.h"
#include "InstalledComponents.h"
#include "config/Blanks.h"
#include "config/SharedIni.h"
#include "database/ReferenceLists.h"
#include "frmConfigura.h"
#include "pages/TablesPage.h"
#include "ui_frmConfigura.h"
#include "widgets/CodedCombo.h"

namespace kovaconf::dialog {

namespace {

// The numbered entries are read from 1 up to this value at most; an empty seat or application name
// ends the reading earlier, so neither list ever shows more than 100 rows.
constexpr int lastIndexed = 100;

config::clsElabFileIni& model() {
    return config::sharedIni();
}

// Clearing first means a second load does not duplicate items, and index -1 leaves the combo blank
// until a later step or the user selects an entry.
void fillFixedItems(QComboBox* combo, const QStringList& items) {
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

} // namespace

// The order matters: the three directory fields must be filled before open() reads them, the
// connections must be open before the tables page binds and fillChoiceLists queries them, and the
// combos must hold their items before selectMailClient and fillChambers search them.
void frmConfigura::Form_Load() {
    m_state.NuovoRecord = false;
    model().LeggeFileIni();
    m_state.Modificato = false;
    ui->SSTab1->setCurrentIndex(0);
    m_state.DirHome = model().Homedir();
    showDatabaseDirectories();
    // The list is passed in the order Com, Pra, Ana, the same order in which
    // showDatabaseDirectories fills the fields.
    m_state.connections.open({ui->txtDbCom->text(), ui->txtDbPra->text(), ui->txtDbAna->text()});
    m_tables->bind();
    fillChoiceLists();
    fillLicencePage();
    selectMailClient();
    fillChambers();
    fillInstallationPage();
    fillInstalledComponents(ui->lvwComp, model());
    fillImportApplications();
}

void frmConfigura::showDatabaseDirectories() {
    const config::clsElabFileIni& ini = model();
    // Outside TM mode the caption is left unchanged. In TM mode the caption changes and the TM
    // directories are shown instead.
    if (!m_state.ModoTM) {
        ui->txtDbCom->setText(ini.DatabaseDirFDR());
        ui->txtDbPra->setText(ini.DatabaseDirPrt());
        ui->txtDbAna->setText(ini.DatabaseDirAna());
        return;
    }
    setWindowTitle(QStringLiteral(
        " Procedura preparazione invio telematico pratiche Registro Imprese - Configurazione"));
    ui->txtDbCom->setText(ini.TMDatabaseDirFDR());
    ui->txtDbPra->setText(ini.TMDatabaseDirPrt());
    ui->txtDbAna->setText(ini.TMDatabaseDirAna());
}

void frmConfigura::fillChoiceLists() {
    fillFixedItems(ui->cmbGestPosta,
                   {QStringLiteral("Microsoft Outlook Express"),
                    QStringLiteral("Microsoft Outlook"), QStringLiteral("Altro")});
    widgets::fillCodedItems(ui->cmbProv, database::readProvinceItems(m_state.connections.cnCom()));
    widgets::fillCodedItems(ui->cmbBol, database::readStampDutyItems(m_state.connections.cnCom()));
    fillFixedItems(ui->cmbImpDa, database::readImportSourceItems(m_state.connections.cnPra()));
    fillFixedItems(ui->cmbLoc, {QStringLiteral(""), QStringLiteral("LOCALE"),
                                QStringLiteral("RETEDOS"), QStringLiteral("REMOTO")});
    fillFixedItems(ui->cmbTipoImp,
                   {QStringLiteral(""), QStringLiteral("R4R"), QStringLiteral("LOCALE")});
}

void frmConfigura::fillLicencePage() {
    const config::clsElabFileIni& ini = model();
    ui->txtfirmadig->setText(ini.ProgFirma());
    ui->txtDen->setText(ini.LicDenom());
    ui->txtEmail->setText(ini.LicEmail());
    ui->SitoInvio->setText(ini.SitoInvio());
    ui->Sitopdfa->setText(ini.Sitopdfa());
    ui->IDInfoC->setText(ini.UserId());
}

void frmConfigura::selectMailClient() {
    // Both sides are compared with blanks trimmed. If nothing matches, the combo keeps the -1
    // index that fillFixedItems set and shows no mail client.
    const QString wanted = config::trimBlanks(model().GestorePosta());
    for (int index = 0; index < ui->cmbGestPosta->count(); ++index) {
        if (config::trimBlanks(ui->cmbGestPosta->itemText(index)) == wanted) {
            ui->cmbGestPosta->setCurrentIndex(index);
            return;
        }
    }
}

void frmConfigura::fillChambers() {
    const config::clsElabFileIni& ini = model();
    // An empty seat stops the loop, while a seat whose code is not in cmbProv is skipped and
    // reading continues. For example, with seats 1 known, 2 unknown and 3 empty, the list gets one
    // row.
    for (int i = 1; i <= lastIndexed; ++i) {
        const QString sede = ini.GestioneCCSede(i);
        if (sede.isEmpty())
            break;
        const int province = widgets::findCode(ui->cmbProv, sede);
        if (province < 0)
            continue;
        // stampDuty stays empty when the entry has no stamp-duty code or the code is not in
        // cmbBol. addRow then leaves that column empty, but the chamber is still listed.
        QString stampDuty;
        const QString bollo = ini.GestioneCCBollo(i);
        if (!bollo.isEmpty()) {
            const int mode = widgets::findCode(ui->cmbBol, bollo);
            if (mode >= 0)
                stampDuty = widgets::codedItemAt(ui->cmbBol, mode);
        }
        chambers::addRow(ui->lvwCCIAA, widgets::codedItemAt(ui->cmbProv, province), stampDuty,
                         ini.GestioneCCEstremi(i));
    }
}

void frmConfigura::fillInstallationPage() {
    const config::clsElabFileIni& ini = model();
    ui->txtDoc->setText(ini.DocDir());
    ui->txtPro->setText(ini.PrgDir());
    ui->txtPra->setText(ini.ArchDir());
    ui->txtDrive->setText(ini.TelDrive());
    ui->txttelemaco->setText(ini.TelDir());
    // A blank directory falls back to one under the home directory; with home C:\KOVA, for
    // instance, the field shows C:\KOVA\PRTELE\DATI.
    if (config::trimBlanks(ui->txttelemaco->text()).isEmpty())
        ui->txttelemaco->setText(ini.Homedir() + QStringLiteral("\\PRTELE\\DATI"));
}

void frmConfigura::fillImportApplications() {
    const config::clsElabFileIni& ini = model();
    // Each application fills one row as name, location, method and path in columns 0 to 3; the
    // first empty name ends the list.
    for (int i = 1; i <= lastIndexed; ++i) {
        const QString name = ini.AppName(i);
        if (name.isEmpty())
            break;
        auto* row = new QTreeWidgetItem(ui->lvwAppl);
        row->setText(0, name);
        row->setText(1, ini.AppLoc(i));
        row->setText(2, ini.AppMethod(i));
        row->setText(3, ini.AppPath(i));
    }
}

} // namespace kovaconf::dialog
