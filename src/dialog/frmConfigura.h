// frmConfigura: the modal, tabbed configuration dialog that the control shows. The shell
// composes its four pages in the tab control SSTab1 and owns Ok, Annulla, Aiuto, the load,
// the save and the close check every way of closing it passes through.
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

class ImportPage;
class InstallationPage;
class KeyboardFilter;
class LicencePage;
class TablesPage;

class frmConfigura : public QDialog {
    Q_OBJECT

public:
    explicit frmConfigura(QWidget* parent = nullptr);
    ~frmConfigura() override;

    // Loads the dialog for the mode (Form_Load), names the required entries that QUARO.INI
    // lacks, and shows it modally; returns when it has closed. A failing load throws
    // KovaError and the dialog is not shown.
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
    // The form as designed: its caption and a fresh set of pages.
    void startFromDesign();
    void createPages();
    void keepButtonsLastInTabOrder();
    void connectControls();
    // The help of the dialog, which F1 and Aiuto open.
    void openHelp();
    // The first control in tab order on the page in front takes the focus.
    void focusFirstControl();

    void Form_Load();

    // Save and close (frmConfigura_Save.cpp).
    void cmdOk_Click();
    void cmdAnnulla_Click();
    bool save();
    bool Form_QueryUnload(bool forced);
    void closeDatabases();

    std::unique_ptr<Ui::frmConfigura> ui;
    // The pages belong to the tab control; each showing replaces them.
    QPointer<LicencePage> m_licence;
    QPointer<InstallationPage> m_installation;
    QPointer<ImportPage> m_import;
    QPointer<TablesPage> m_tables;
    // The key preview; it sees the pages' fields and outlives every set of pages.
    std::unique_ptr<KeyboardFilter> m_keyboard;
    DialogState m_state;
    // EntryDaScrivere: the pending section, key, value triplets of a save.
    QStringList EntryDaScrivere;
    bool m_loadedOnce = false;
    bool m_inCloseCheck = false;
    bool m_forcedClose = false;
};

} // namespace kovaconf::dialog
