/*
 * Backs the tables page, which edits two reference tables: the comuni on cnAna and the stamp-duty
 * authorisations on cnPra. Each table has its own DataGrid and DataControl. The opttab buttons
 * choose which grid and field frame show; the cmddb buttons start an edit, a removal or a search,
 * and cmdreg registers or cancels. The state's NuovoRecord flag marks an add in progress.
 * writeRecord adds a new record only while it is set, and the bollo row-change handler leaves the
 * fields alone then. bind must run before commands or grids use the data controls, which it
 * creates and release destroys.
 */
#include "TablesPage.h"

#include "config/Blanks.h"
#include "dialog/DialogState.h"
#include "dialog/DialogTexts.h"
#include "platform/KovaError.h"
#include "ui_TablesPage.h"
#include "widgets/Prompt.h"
#include "widgets/TextLengthLimit.h"
#include "widgets/UpperCaseTyping.h"

#include <QHeaderView>

namespace kovaconf::dialog {

namespace {

using config::trimBlanks;
using widgets::MsgBoxResult;
namespace msgbox = widgets::msgbox;

constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

// The longest authorisation details the field takes.
constexpr int txtestMaxLength = 255;

// Builds a grid column from a caption and a field name, with its width in twips, aligned left
// unless told otherwise. The field name comes first in the inner braces.
widgets::DataGridColumn column(const char* caption, const char* field, int widthTwips,
                               Qt::Alignment alignment = left) {
    return {{QString::fromUtf8(field), QString::fromUtf8(caption), alignment}, widthTwips};
}

} // namespace

QList<widgets::DataGridColumn> bolloColumns() {
    return {column("Provincia", "Provincia", 1500),
            column("Estremi autorizzazione", "Estremi_autorizzazione", 5600),
            column("Pv", "codpRv", 400, centred)};
}

QList<widgets::DataGridColumn> comuniColumns() {
    // Codice is listed but set out of sight, with a width of 10.
    widgets::DataGridColumn code = column("Codice", "Codice", 10);
    code.outOfSight = true;
    return {code, column("Descrizione", "Descrizione", 5500),
            column("Provincia", "codicepv", 700, centred), column(" Cap", "cap", 700, centred),
            column("IdCodfis", "idcodfis", 650)};
}

TablesPage::TablesPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent)
    : DialogPage(state, prompt, parent)
    , ui(std::make_unique<Ui::TablesPage>()) {
    ui->setupUi(this);
    // The grids get their columns here but no data; bind attaches it.
    m_gridBollo = std::make_unique<widgets::DataGrid>(ui->DataGridBollo, bolloColumns());
    m_gridCom = std::make_unique<widgets::DataGrid>(ui->DataGridCom, comuniColumns());
    widgets::UpperCaseTyping::install(ui->txtloc);
    widgets::UpperCaseTyping::install(ui->txtpv);
    widgets::TextLengthLimit::install(ui->txtest, txtestMaxLength);
    connectControls();
}

// release unbinds the grids before the data controls they read are destroyed.
TablesPage::~TablesPage() {
    release();
}

void TablesPage::connectControls() {
    for (QRadioButton* option : {ui->opttab_0, ui->opttab_1}) {
        // toggled fires for the button that loses the check as well as the one that gains it. Only
        // the checked one calls opttab_Click, so it runs once per switch.
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                opttab_Click();
        });
    }
    const QList<QPushButton*> commands{ui->cmddb_0, ui->cmddb_1, ui->cmddb_2, ui->cmddb_3};
    for (int i = 0; i < commands.size(); ++i)
        connect(commands.at(i), &QPushButton::clicked, this, [this, i] { cmddb_Click(i); });
    const QList<QPushButton*> registration{ui->cmdreg_0, ui->cmdreg_1};
    for (int i = 0; i < registration.size(); ++i)
        connect(registration.at(i), &QPushButton::clicked, this, [this, i] { cmdreg_Click(i); });
    connect(m_gridBollo.get(), &widgets::DataGrid::RowColChange, this,
            &TablesPage::DataGridBollo_RowColChange);
    connect(m_gridCom.get(), &widgets::DataGrid::RowColChange, this,
            &TablesPage::DataGridCom_RowColChange);
}

void TablesPage::bind() {
    // Releasing first means a second bind drops the old controls, and no grid is left bound to a
    // destroyed one.
    release();
    const database::ReferenceConnections& connections = state().connections;
    const auto prepare = [this](const database::Connection& connection, const QString& source) {
        auto dataControl = std::make_unique<database::DataControl>();
        dataControl->setConnectionString(connection.connectionString());
        dataControl->setCommandType(database::adCmdText);
        dataControl->setRecordSource(source);
        // Rows are read as the grid first shows them, often while it paints: the user is
        // told once the painting is over.
        connect(dataControl.get(), &database::DataControl::readFailed, this,
                &TablesPage::reportReadFailure, Qt::QueuedConnection);
        return dataControl;
    };
    m_adobollo = prepare(connections.cnPra(), texts::sql::bolloVirtuale);
    m_Adocom = prepare(connections.cnAna(), texts::sql::comuni);
    // Each control is refreshed before its grid is bound, so the grid finds its rows at once.
    m_Adocom->refresh();
    m_gridCom->bind(m_Adocom.get());
    m_adobollo->refresh();
    m_gridBollo->bind(m_adobollo.get());
}

void TablesPage::release() {
    // The grids are unbound before the controls are reset, because the grids hold raw pointers to
    // them.
    m_gridBollo->unbind();
    m_gridCom->unbind();
    m_adobollo.reset();
    m_Adocom.reset();
}

void TablesPage::enableFields(const QList<QWidget*>& fields, bool enabled) {
    for (QWidget* field : fields)
        field->setEnabled(enabled);
}

bool TablesPage::comuniSelected() const {
    return ui->opttab_0->isChecked();
}

database::DataControl& TablesPage::selectedDataControl() const {
    return comuniSelected() ? *m_Adocom : *m_adobollo;
}

QList<QWidget*> TablesPage::bolloFields() const {
    return {ui->txtprov, ui->txtest, ui->txtpve};
}

QList<QWidget*> TablesPage::comuniTypedFields() const {
    return {ui->txtloc, ui->txtpv, ui->txtcap, ui->txtcodfis};
}

QList<QWidget*> TablesPage::selectedFields() const {
    // The comuni edit also enables txtcod, which typedFields leaves out.
    if (comuniSelected())
        return QList<QWidget*>{ui->txtcod} + comuniTypedFields();
    return bolloFields();
}

QList<QWidget*> TablesPage::typedFields() const {
    return comuniSelected() ? comuniTypedFields() : bolloFields();
}

void TablesPage::emptySelectedFields() {
    if (comuniSelected())
        emptyComuniFields();
    else
        emptyBolloFields();
}

void TablesPage::setCommandsEnabled(bool modifyAndRemove) {
    ui->cmddb_1->setEnabled(modifyAndRemove);
    ui->cmddb_2->setEnabled(modifyAndRemove);
}

void TablesPage::setRegistrationEnabled(bool enabled) {
    ui->cmdreg_0->setEnabled(enabled);
    ui->cmdreg_1->setEnabled(enabled);
}

void TablesPage::opttab_Click() {
    const bool comuni = comuniSelected();
    ui->cmddb_3->setVisible(comuni);
    ui->DataGridCom->setVisible(comuni);
    ui->Framcom->setVisible(comuni);
    if (!comuni)
        fitBolloRowsToText();
    ui->DataGridBollo->setVisible(!comuni);
    ui->Framestr->setVisible(!comuni);
    // On a switch, the fields of the table now shown are disabled, and modify and remove stay off
    // until a row change enables them.
    enableFields(selectedFields(), false);
    setCommandsEnabled(false);
}

void TablesPage::cmddb_Click(int index) {
    // Tracing index 2: the fields are enabled and emptied, registration is enabled and NuovoRecord
    // becomes true. It then goes back to false at the next check, and rimuovi asks for
    // confirmation. Index 0 also disables modify and remove.
    state().NuovoRecord = false;
    if (index == 0 || index == 2) {
        enableFields(selectedFields(), true);
        emptySelectedFields();
        setRegistrationEnabled(true);
        state().NuovoRecord = true;
        if (index == 0)
            setCommandsEnabled(false);
    } else if (index == 1) {
        enableFields(selectedFields(), true);
        setRegistrationEnabled(true);
    } else if (index == 3) {
        cercaComune();
    }
    if (index == 2) {
        state().NuovoRecord = false;
        rimuovi();
    }
    if (index == 0 || index == 1) {
        // The focus goes to the first field typed: txtloc for comuni, txtprov for bollo.
        QWidget* first = comuniSelected() ? static_cast<QWidget*>(ui->txtloc) : ui->txtprov;
        first->setFocus();
    }
}

void TablesPage::rimuovi() {
    // Only Yes deletes the current record. A failure is reported and not rethrown.
    if (prompt().msgBox(texts::confermiCancellazione, msgbox::vbYesNo, texts::informazioneTitle) !=
        MsgBoxResult::Yes)
        return;
    try {
        selectedDataControl().deleteCurrent();
    } catch (const KovaError& error) {
        reportFailure(texts::cancellazioneNonRiuscita, error);
    }
}

void TablesPage::cmdreg_Click(int index) {
    // Index 1 cancels: the fields are emptied and disabled, and the page goes back to browsing
    // with no add in progress.
    if (index == 1) {
        emptySelectedFields();
        enableFields(typedFields(), false);
        setRegistrationEnabled(false);
        setCommandsEnabled(false);
        state().NuovoRecord = false;
        return;
    }
    if (comuniSelected())
        registraComune();
    else
        registraBollo();
}

// Without NuovoRecord, the current record is changed in place. Fields are set in the order given,
// then update commits. On failure the error is reported and false is returned, so the callers keep
// the edit open.
bool TablesPage::writeRecord(database::DataControl& dataControl, const FieldValues& values) {
    try {
        if (state().NuovoRecord)
            dataControl.addNew();
        for (const auto& [field, value] : values)
            dataControl.setField(field, value);
        dataControl.update();
        return true;
    } catch (const KovaError& error) {
        reportFailure(texts::registrazioneNonRiuscita, error);
        return false;
    }
}

void TablesPage::reportFailure(const QString& what, const KovaError& error) {
    reportFailure(what, error.text());
}

void TablesPage::reportFailure(const QString& what, const QString& reason) {
    // The message is the action, a newline, then the reason, shown as critical.
    prompt().msgBox(what + u'\n' + reason, msgbox::vbCritical, texts::configurazioneTitle);
}

// This slot is reached through the queued readFailed connection made in bind.
void TablesPage::reportReadFailure(const QString& reason) {
    reportFailure(texts::letturaNonRiuscita, reason);
}

void TablesPage::registraBollo() {
    if (prompt().msgBox(texts::confermiRegistrazione, msgbox::vbYesNo, texts::informazioneTitle) !=
        MsgBoxResult::Yes)
        return;
    const QString provincia = trimBlanks(ui->txtprov->text());
    const QString estremi = trimBlanks(ui->txtest->toPlainText());
    const QString codPrv = trimBlanks(ui->txtpve->text());
    // All three trimmed values are required, and confirmation is asked before this check. For
    // example, a province of only blanks trims to empty and gives the message without writing
    // anything.
    if (provincia.isEmpty() || estremi.isEmpty() || codPrv.isEmpty()) {
        prompt().msgBox(texts::campiObbligatori, msgbox::vbInformation, texts::configurazioneTitle);
        return;
    }
    // The trimmed values are stored, so no outer blanks reach the table.
    if (!writeRecord(*m_adobollo, {{QStringLiteral("PROVINCIA"), provincia},
                                   {QStringLiteral("ESTREMI_AUTORIZZAZIONE"), estremi},
                                   {QStringLiteral("CODPRV"), codPrv}}))
        return;
    // After a successful write, the page goes back to browsing: the fields are disabled and
    // emptied, and the buttons are reset.
    enableFields(bolloFields(), false);
    emptyBolloFields();
    setRegistrationEnabled(false);
    setCommandsEnabled(false);
    state().NuovoRecord = false;
}

// The authorisation details wrap within their column, so those rows grow to show them.
// Sizing a row lays out its text: the grid's rows are sized once it is first shown, and
// the dialog opens without laying out a grid that it does not show.
void TablesPage::fitBolloRowsToText() {
    ui->DataGridBollo->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TablesPage::emptyBolloFields() {
    ui->txtprov->clear();
    ui->txtest->clear();
    ui->txtpve->clear();
}

void TablesPage::DataGridBollo_RowColChange() {
    // While an add is in progress, moving in the grid does not overwrite what the user is typing.
    if (state().NuovoRecord)
        return;
    enableFields(bolloFields(), false);
    // An empty table has no record to show, modify or remove.
    if (m_adobollo->eof()) {
        emptyBolloFields();
        setCommandsEnabled(false);
        return;
    }
    showBolloRecord();
    setCommandsEnabled(true);
}

void TablesPage::showBolloRecord() {
    // Each field's value is shown as text through toString.
    ui->txtprov->setText(m_adobollo->field(QStringLiteral("PROVINCIA")).toString());
    ui->txtest->setPlainText(
        m_adobollo->field(QStringLiteral("ESTREMI_AUTORIZZAZIONE")).toString());
    ui->txtpve->setText(m_adobollo->field(QStringLiteral("CODPRV")).toString());
}

} // namespace kovaconf::dialog
