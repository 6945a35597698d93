// frmConfigura: the modal, tabbed configuration dialog that the control shows; its load,
// its save and the close check every way of closing it passes through.
#pragma once

#include "DialogState.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace Ui {
class frmConfigura;
}

namespace kovaconf::dialog {

class ChangeTracker;
class TablesPage;

class frmConfigura : public QDialog {
    Q_OBJECT

public:
    explicit frmConfigura(QWidget* parent = nullptr);
    ~frmConfigura() override;

    // Loads the dialog for the mode (Form_Load) and shows it modally; returns when it
    // has closed. A failing load throws KovaError and the dialog is not shown.
    void mostraModale(bool modoTM);

    // Form_Load alone, for a showing that the caller drives itself (the screenshots, the
    // tests). Every load starts from the form as designed. Throws KovaError.
    void carica(bool modoTM);

    // A close the host forces: the close check runs, and the dialog closes even when
    // the user agreed to save and the save could not be done.
    void chiudiForzato();

    bool modoTM() const { return m_state.ModoTM; }
    const DialogState& state() const { return m_state; }

    // Every close (Ok, Annulla, the close box, Esc, the host) ends here.
    void done(int result) override;

private:
    void buildForm();
    void addPages();
    void keepButtonsLastInTabOrder();
    void connectControls();

    // Load (frmConfigura_Load.cpp).
    void Form_Load();
    void showDatabaseDirectories();
    void fillChoiceLists();
    void fillLicencePage();
    void selectMailClient();
    void fillChambers();
    void fillInstallationPage();
    void fillImportApplications();

    // Save and close (frmConfigura_Save.cpp).
    void cmdOk_Click();
    void cmdAnnulla_Click();
    bool save();
    bool Form_QueryUnload(bool forced);
    void closeDatabases();

    std::unique_ptr<Ui::frmConfigura> ui;
    // The pages belong to the tab control; a showing that rebuilds the form deletes them.
    QPointer<TablesPage> m_tables;
    std::unique_ptr<ChangeTracker> m_tracker;
    DialogState m_state;
    // EntryDaScrivere: the pending section, key, value triplets of a save.
    QStringList EntryDaScrivere;
    bool m_loadedOnce = false;
    bool m_inCloseCheck = false;
    bool m_forcedClose = false;
};

} // namespace kovaconf::dialog
