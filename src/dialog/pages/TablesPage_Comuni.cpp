// The municipalities of the "Tabelle" page: their search, registration, placeholders and
// row change.
#include "TablesPage.h"
#include "config/Blanks.h"
#include "dialog/DialogState.h"
#include "dialog/DialogTexts.h"
#include "platform/KovaError.h"
#include "services/ModConf.h"
#include "ui_TablesPage.h"
#include "widgets/Prompt.h"

namespace kovaconf::dialog {

namespace {

using config::trimBlanks;
using widgets::MsgBoxResult;
namespace msgbox = widgets::msgbox;

// What a record stored without a code or a postal code holds in its place.
const QString codicePlaceholder = QStringLiteral("   ");
const QString capPlaceholder = QStringLiteral(" ");

} // namespace

// The code field is set to one space rather than cleared; registraComune passes it through
// trimBlanks before checking for an empty code.
void TablesPage::emptyComuniFields() {
    ui->txtcod->setText(QStringLiteral(" "));
    ui->txtloc->clear();
    ui->txtpv->clear();
    ui->txtcap->clear();
    ui->txtcodfis->clear();
}

void TablesPage::DataGridCom_RowColChange() {
    // When Adocom stands on no record, only the notice is shown and the fields keep their
    // contents.
    if (m_Adocom->eof()) {
        prompt().msgBox(texts::comuneNonTrovato, msgbox::vbOKOnly, texts::informazioneTitle);
        return;
    }
    // While a new record is being typed, a row change must not overwrite the fields with the
    // grid's record.
    if (state().NuovoRecord)
        return;
    showComuneRecord();
    setCommandsEnabled(true);
    // The shown record stays locked until a command unlocks it; the hidden code is never among the
    // typed fields.
    enableFields(comuniTypedFields(), false);
}

void TablesPage::showComuneRecord() {
    const auto text = [this](const char* field) {
        return m_Adocom->field(QString::fromLatin1(field)).toString();
    };
    ui->txtcod->setText(text("CODICE"));
    ui->txtloc->setText(text("DESCRIZIONE"));
    ui->txtpv->setText(text("CODICEPV"));
    ui->txtcap->setText(text("CAP"));
    ui->txtcodfis->setText(text("IDCODFIS"));
}

// The search never filters: the grid keeps every municipality and stands on the first
// whose name begins with the fragment.
void TablesPage::cercaComune() {
    // The answer is asked for first. An empty answer still reloads the list, but moves to no
    // record.
    const QString answer =
        prompt().inputBox(texts::ricercaComuniPrompt, texts::ricercaComuniTitle, QString());
    try {
        // The record source is set again on each search, so the full list in DESCRIZIONE order
        // comes back.
        m_Adocom->setRecordSource(texts::sql::comuni);
        m_Adocom->refresh();
        if (answer.isEmpty())
            return;
        // The answer passes through services::RaddoppiaApici before it enters the criterion. The
        // trailing % makes it a prefix, so "Mil" stands on the first name beginning with Mil.
        m_Adocom->find(QStringLiteral("[descrizione] like '") + services::RaddoppiaApici(answer) +
                       QStringLiteral("%'"));
    } catch (const KovaError& error) {
        // A KovaError from refresh or find is reported, and the fields are left as they were.
        reportFailure(texts::ricercaNonRiuscita, error);
    }
}

void TablesPage::registraComune() {
    const QString localita = trimBlanks(ui->txtloc->text());
    const QString provincia = trimBlanks(ui->txtpv->text());
    // Place and province are required after trimming; a field of blanks counts as empty.
    if (localita.isEmpty() || provincia.isEmpty()) {
        prompt().msgBox(texts::campiObbligatori, msgbox::vbInformation, texts::configurazioneTitle);
        return;
    }
    if (prompt().msgBox(texts::confermiRegistrazione, msgbox::vbYesNo, texts::informazioneTitle) !=
        MsgBoxResult::Yes)
        return;
    const QString codice = trimBlanks(ui->txtcod->text());
    const QString cap = trimBlanks(ui->txtcap->text());
    // An empty code or CAP is stored as its placeholder, while IDCODFIS is stored trimmed even
    // when empty. On failure the fields stay filled, so the user can store again.
    if (!writeRecord(*m_Adocom,
                     {{QStringLiteral("CODICE"), codice.isEmpty() ? codicePlaceholder : codice},
                      {QStringLiteral("DESCRIZIONE"), localita},
                      {QStringLiteral("CODICEPV"), provincia},
                      {QStringLiteral("CAP"), cap.isEmpty() ? capPlaceholder : cap},
                      {QStringLiteral("IDCODFIS"), trimBlanks(ui->txtcodfis->text())}}))
        return;
    emptyComuniFields();
    enableFields(comuniTypedFields(), false);
    setRegistrationEnabled(false);
    setCommandsEnabled(false);
    // Clearing NuovoRecord lets the next row change show records again.
    state().NuovoRecord = false;
}

} // namespace kovaconf::dialog
