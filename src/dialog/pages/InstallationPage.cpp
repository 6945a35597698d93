#include "InstallationPage.h"

#include "InstalledComponents.h"
#include "config/Blanks.h"
#include "config/clsElabFileIni.h"
#include "dialog/DialogState.h"
#include "ui_InstallationPage.h"

namespace kovaconf::dialog {

InstallationPage::InstallationPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent)
    : DialogPage(state, prompt, parent)
    , ui(std::make_unique<Ui::InstallationPage>()) {
    ui->setupUi(this);
}

InstallationPage::~InstallationPage() = default;

void InstallationPage::showDatabaseDirectories(const config::clsElabFileIni& model) {
    if (!state().ModoTM) {
        ui->txtDbCom->setText(model.DatabaseDirFDR());
        ui->txtDbPra->setText(model.DatabaseDirPrt());
        ui->txtDbAna->setText(model.DatabaseDirAna());
        return;
    }
    ui->txtDbCom->setText(model.TMDatabaseDirFDR());
    ui->txtDbPra->setText(model.TMDatabaseDirPrt());
    ui->txtDbAna->setText(model.TMDatabaseDirAna());
}

void InstallationPage::load(const config::clsElabFileIni& model) {
    ui->txtfirmadig->setText(model.ProgFirma());
    ui->txtDoc->setText(model.DocDir());
    ui->txtPro->setText(model.PrgDir());
    ui->txtPra->setText(model.ArchDir());
    ui->txtDrive->setText(model.TelDrive());
    ui->txttelemaco->setText(model.TelDir());
    if (config::trimBlanks(ui->txttelemaco->text()).isEmpty())
        ui->txttelemaco->setText(model.Homedir() + QStringLiteral("\\PRTELE\\DATI"));
    fillInstalledComponents(ui->lvwComp, model);
}

database::DatabaseDirectories InstallationPage::databaseDirectories() const {
    return {ui->txtDbCom->text(), ui->txtDbPra->text(), ui->txtDbAna->text()};
}

QString InstallationPage::documenti() const {
    return ui->txtDoc->text();
}

QString InstallationPage::programmi() const {
    return ui->txtPro->text();
}

QString InstallationPage::archiviazione() const {
    return ui->txtPra->text();
}

QString InstallationPage::driveTrasmissione() const {
    return ui->txtDrive->text();
}

QString InstallationPage::trasmissioneTelematica() const {
    return ui->txttelemaco->text();
}

QString InstallationPage::programmaFirma() const {
    return ui->txtfirmadig->text();
}

void InstallationPage::focusTrasmissioneTelematica() {
    ui->txttelemaco->setFocus(Qt::OtherFocusReason);
}

void InstallationPage::focusDriveTrasmissione() {
    ui->txtDrive->setFocus(Qt::OtherFocusReason);
}

} // namespace kovaconf::dialog
