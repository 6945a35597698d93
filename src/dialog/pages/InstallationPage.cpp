/*
 * Backs the installation page. The constructor builds the form, connects each browse button to its
 * handler and puts a leave check on txttelemaco. showDatabaseDirectories and load copy model
 * values into the fields, and the accessors hand the shown text back. When the focus leaves
 * txttelemaco, a folder that does not exist is offered for creation. A refusal, or a creation that
 * fails, keeps the focus in the field and raises focusKept.
 */
#include "InstallationPage.h"

#include "InstalledComponents.h"
#include "config/Blanks.h"
#include "config/clsElabFileIni.h"
#include "dialog/DialogState.h"
#include "dialog/DialogTexts.h"
#include "platform/KovaError.h"
#include "platform/Printers.h"
#include "services/ModConf.h"
#include "ui_InstallationPage.h"
#include "widgets/DirectoryField.h"
#include "widgets/LeaveValidation.h"
#include "widgets/Prompt.h"
#include "wizard/hlpWizard2.h"

namespace kovaconf::dialog {

InstallationPage::InstallationPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent)
    : DialogPage(state, prompt, parent)
    , ui(std::make_unique<Ui::InstallationPage>())
    , CommonDialog1(texts::signatureProgramTitle, texts::signatureProgramFilter) {
    ui->setupUi(this);
    connectControls();
}

void InstallationPage::connectControls() {
    // Each row pairs a tool button with its member handler, so one loop connects them all; a new
    // button needs only a new row here.
    const std::pair<QToolButton*, void (InstallationPage::*)()> buttons[] = {
        {ui->cmdDirAna, &InstallationPage::cmdDirAna_Click},
        {ui->cmdDirCom, &InstallationPage::cmdDirCom_Click},
        {ui->cmdDirPra, &InstallationPage::cmdDirPra_Click},
        {ui->cmdDirDoc, &InstallationPage::cmdDirDoc_Click},
        {ui->cmdDirPro, &InstallationPage::cmdDirPro_Click},
        {ui->cmdDirArc, &InstallationPage::cmdDirArc_Click},
        {ui->cmdTeldir, &InstallationPage::cmdTeldir_Click},
        {ui->cmdprgdig, &InstallationPage::cmdprgdig_Click},
        {ui->cmdPrinter, &InstallationPage::cmdPrinter_Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    // The validation object is parented to the page, so the page deletes it. The lambda gives back
    // the Cancel that txttelemaco_Validate set, and the validation's focusKept is passed on as the
    // page's own signal.
    auto* validation = new widgets::LeaveValidation(
        ui->txttelemaco,
        [this] {
            bool cancel = false;
            txttelemaco_Validate(cancel);
            return cancel;
        },
        this);
    connect(validation, &widgets::LeaveValidation::focusKept, this, &InstallationPage::focusKept);
}

InstallationPage::~InstallationPage() = default;

void InstallationPage::showDatabaseDirectories(const config::clsElabFileIni& model) {
    // ModoTM picks the source: with it set the three fields show the TM variants of the
    // directories, otherwise the ordinary ones, always in the order FDR, Prt, Ana.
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
    // A telematic folder that is empty or all blanks falls back to the model's Homedir plus
    // \PRTELE\DATI; for example, Homedir "D:\KOVA" gives "D:\KOVA\PRTELE\DATI".
    if (config::trimBlanks(ui->txttelemaco->text()).isEmpty())
        ui->txttelemaco->setText(model.Homedir() + QStringLiteral("\\PRTELE\\DATI"));
    // Rows are only added to lvwComp here, so a second load adds them again after whatever the
    // list already holds.
    fillInstalledComponents(ui->lvwComp, model);
}

database::DatabaseDirectories InstallationPage::databaseDirectories() const {
    // The braces follow the order of DatabaseDirectories' members: txtDbCom, then txtDbPra, then
    // txtDbAna.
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

void InstallationPage::cmdDirAna_Click() {
    widgets::chooseDirectoryInto(*ui->txtDbAna, prompt());
}

void InstallationPage::cmdDirCom_Click() {
    widgets::chooseDirectoryInto(*ui->txtDbCom, prompt());
}

void InstallationPage::cmdDirPra_Click() {
    widgets::chooseDirectoryInto(*ui->txtDbPra, prompt());
}

void InstallationPage::cmdDirDoc_Click() {
    widgets::chooseDirectoryInto(*ui->txtDoc, prompt());
}

void InstallationPage::cmdDirPro_Click() {
    widgets::chooseDirectoryInto(*ui->txtPro, prompt());
}

void InstallationPage::cmdDirArc_Click() {
    widgets::chooseDirectoryInto(*ui->txtPra, prompt());
}

void InstallationPage::cmdTeldir_Click() {
    widgets::chooseDirectoryInto(*ui->txttelemaco, prompt());
}

void InstallationPage::cmdprgdig_Click() {
    // Only a non-blank file name replaces txtfirmadig, so a dialog that returns no name leaves the
    // field as it was.
    CommonDialog1.ShowOpen(prompt());
    if (!config::trimBlanks(CommonDialog1.FileName()).isEmpty())
        ui->txtfirmadig->setText(CommonDialog1.FileName());
}

// The wizard records the printer itself; the list is filled only here and reselects
// the printer shown before, by its exact name.
void InstallationPage::cmdPrinter_Click() {
    // The shown name is taken before clear() discards it. If that printer is no longer installed,
    // findText gives -1 and the list ends with nothing selected.
    const QString remembered = ui->cmbstampapcl->currentText();
    // The wizard runs modally over the dialog's window and is given the state's home directory.
    wizard::hlpWizard2 printerWizard(state().DirHome, window());
    printerWizard.exec();
    ui->cmbstampapcl->clear();
    ui->cmbstampapcl->addItems(platform::installedPrinters());
    ui->cmbstampapcl->setCurrentIndex(
        ui->cmbstampapcl->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void InstallationPage::txttelemaco_Validate(bool& Cancel) {
    const QString folder = ui->txttelemaco->text();
    // A blank folder, or one that already exists, passes without a question.
    if (config::trimBlanks(folder).isEmpty() || services::EsisteDir(folder))
        return;
    const widgets::MsgBoxResult answer = prompt().msgBox(
        texts::missingFolderQuestion, widgets::msgbox::vbYesNo, texts::informazioneTitle);
    // Any answer other than Yes keeps the focus in txttelemaco, and no folder is created.
    if (answer != widgets::MsgBoxResult::Yes) {
        Cancel = true;
        return;
    }
    createTelematicFolder(folder, Cancel);
}

// A folder that cannot be created is reported, and the focus stays in the field so that
// the user can correct it.
void InstallationPage::createTelematicFolder(const QString& folder, bool& Cancel) {
    QString path = folder;
    // CreaPercorso is given the path with a trailing backslash; for example, "D:\TEL\DATI" becomes
    // "D:\TEL\DATI\", while a path already ending in one is left as it is.
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    try {
        services::CreaPercorso(path);
    } catch (const KovaError& error) {
        prompt().msgBox(texts::directoryNotCreated(folder) + QLatin1Char('\n') + error.text(),
                        widgets::msgbox::vbCritical, texts::configurazioneTitle);
        Cancel = true;
    }
}

} // namespace kovaconf::dialog
