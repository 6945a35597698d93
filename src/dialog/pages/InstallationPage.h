// The "Installazione" page: the database and work directories, the PCL printer, the
// signature program, the drive and folder of the filings, and lvwComp, the installed
// components with their versions.
#pragma once

#include "DialogPage.h"
#include "database/ReferenceConnections.h"
#include "widgets/CommonDialog.h"

#include <QString>
#include <memory>

namespace Ui {
class InstallationPage;
}

namespace kovaconf::config {
class clsElabFileIni;
}

namespace kovaconf::dialog {

class InstallationPage : public DialogPage {
    Q_OBJECT

public:
    InstallationPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent = nullptr);
    ~InstallationPage() override;

    // Shows the model's three database directories of the dialog state's mode, which the
    // load opens the databases from.
    void showDatabaseDirectories(const config::clsElabFileIni& model);

    // Fills the other fields from the model and lists the installed components.
    void load(const config::clsElabFileIni& model);

    // The values as shown, for the load, the checks and the save.
    database::DatabaseDirectories databaseDirectories() const;
    QString documenti() const;
    QString programmi() const;
    QString archiviazione() const;
    QString driveTrasmissione() const;
    QString trasmissioneTelematica() const;
    QString programmaFirma() const;

    // The fields a failed check puts the focus in.
    void focusTrasmissioneTelematica();
    void focusDriveTrasmissione();

Q_SIGNALS:
    // The check of txttelemaco kept the focus in it: whoever shows the page brings it to
    // the front (the user may have been changing page).
    void focusKept();

private Q_SLOTS:
    // The handlers of the page's controls, named as the form's.
    void cmdDirAna_Click();
    void cmdDirCom_Click();
    void cmdDirPra_Click();
    void cmdDirDoc_Click();
    void cmdDirPro_Click();
    void cmdDirArc_Click();
    void cmdTeldir_Click();
    void cmdprgdig_Click();
    void cmdPrinter_Click();

private:
    void connectControls();
    // Runs when the focus is about to leave txttelemaco; Cancel set keeps it there.
    void txttelemaco_Validate(bool& Cancel);
    void createTelematicFolder(const QString& folder, bool& Cancel);

    std::unique_ptr<Ui::InstallationPage> ui;
    // CommonDialog1: keeps the last program chosen while the dialog is open.
    widgets::CommonDialog CommonDialog1;
};

} // namespace kovaconf::dialog
