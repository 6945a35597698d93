// The end of frmConfigura: Ok validates and saves, Annulla closes, and the close check
// that every close passes offers to save unsaved changes and closes the databases.
#include "ControllaDati.h"
#include "DialogTexts.h"
#include "SaveEntries.h"
#include "config/SharedIni.h"
#include "frmConfigura.h"
#include "pages/ImportPage.h"
#include "pages/InstallationPage.h"
#include "pages/LicencePage.h"
#include "pages/TablesPage.h"
#include "widgets/Prompt.h"

namespace kovaconf::dialog {

namespace {

// Why the file could not be written, for the user.
QString writeFailure(const QString& reason) {
    QString text = texts::writeFailed;
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    return text;
}

} // namespace

void frmConfigura::cmdOk_Click() {
    if (save())
        done(QDialog::Accepted);
}

void frmConfigura::cmdAnnulla_Click() {
    done(QDialog::Rejected);
}

// Validation, the entries and their write. A write that fails is reported and leaves
// the dialog open with its changes, the databases still open.
bool frmConfigura::save() {
    if (!ControllaDati(*m_licence, *m_installation, widgets::currentPrompt()))
        return false;
    appendSaveEntries(EntryDaScrivere, *m_licence, *m_installation, *m_import, m_state.ModoTM);
    config::clsElabFileIni& ini = config::sharedIni();
    const int written = ini.ScriveIni(EntryDaScrivere);
    EntryDaScrivere.clear();
    if (written == 0) {
        widgets::currentPrompt().msgBox(writeFailure(ini.lastWriteError()),
                                        widgets::msgbox::vbCritical, texts::configurazioneTitle);
        return false;
    }
    closeDatabases();
    m_state.Modificato = false;
    return true;
}

// Form_QueryUnload: false keeps the dialog open, which happens only when the user chose
// to save and the save could not be done, and the host does not force the close.
bool frmConfigura::Form_QueryUnload(bool forced) {
    if (m_state.Modificato) {
        const widgets::MsgBoxResult answer = widgets::currentPrompt().msgBox(
            texts::unsavedChangesQuestion, widgets::msgbox::vbYesNo, texts::informazioneTitle);
        if (answer == widgets::MsgBoxResult::Yes) {
            cmdOk_Click();
            if (m_state.Modificato && !forced)
                return false;
        }
    }
    closeDatabases();
    return true;
}

void frmConfigura::closeDatabases() {
    if (m_tables)
        m_tables->release();
    m_state.connections.close();
}

void frmConfigura::done(int result) {
    // The Ok handler run by the close check unloads too: one close ends both.
    if (m_inCloseCheck)
        return;
    m_inCloseCheck = true;
    const bool close = Form_QueryUnload(m_forcedClose);
    m_inCloseCheck = false;
    if (close)
        QDialog::done(result);
}

void frmConfigura::chiudiForzato() {
    m_forcedClose = true;
    done(QDialog::Rejected);
    m_forcedClose = false;
}

} // namespace kovaconf::dialog
