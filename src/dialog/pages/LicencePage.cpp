/*
 * Backs the licence page. The constructor builds the form, sizes lvwCCIAA's columns and hands the
 * chamber controls to a ChambersEditor, which handles their events. load keeps an order: the
 * choice lists come first, because fillChambers looks provinces and stamp-duty modes up in cmbProv
 * and cmbBol. The fields, the mail client and the chamber rows follow. The accessors return the
 * values as shown, and chambers() reads back each row of lvwCCIAA.
 */
#include "LicencePage.h"

#include "ChambersEditor.h"
#include "ChambersList.h"
#include "config/Blanks.h"
#include "config/clsElabFileIni.h"
#include "database/ReferenceLists.h"
#include "dialog/DialogState.h"
#include "ui_LicencePage.h"
#include "widgets/CodedCombo.h"
#include "widgets/UpperCaseTyping.h"

namespace kovaconf::dialog {

LicencePage::LicencePage(DialogState& state, widgets::Prompt& prompt, QWidget* parent)
    : DialogPage(state, prompt, parent)
    , ui(std::make_unique<Ui::LicencePage>()) {
    ui->setupUi(this);
    chambers::fitColumns(ui->lvwCCIAA);
    // The editor is built after setupUi because it takes the form's widget pointers. It also
    // receives the page's state and prompt.
    m_chambersEditor = std::make_unique<ChambersEditor>(
        ChambersControls{ui->lvwCCIAA, ui->cmdAgg, ui->cmdRim, ui->fraCCIAA, ui->cmbProv,
                         ui->cmbBol, ui->txtEstr, ui->cmdCercaEstremi, ui->cmdAgg2, ui->FrameLista,
                         ui->lstEstremi, ui->btnOk, ui->btnAnnulla},
        state, prompt);
    // IDInfoC_KeyPress: the InfoCamere id is typed in capitals.
    widgets::UpperCaseTyping::install(ui->IDInfoC);
}

LicencePage::~LicencePage() = default;

void LicencePage::load(const config::clsElabFileIni& model) {
    fillChoiceLists();
    fillFields(model);
    selectMailClient(model);
    fillChambers(model);
}

void LicencePage::fillChoiceLists() {
    ui->cmbGestPosta->clear();
    ui->cmbGestPosta->addItems({QStringLiteral("Microsoft Outlook Express"),
                                QStringLiteral("Microsoft Outlook"), QStringLiteral("Altro")});
    // Nothing is selected until selectMailClient finds the model's client, so a name that is not
    // in the list leaves the index at -1.
    ui->cmbGestPosta->setCurrentIndex(-1);
    const database::Connection& cnCom = state().connections.cnCom();
    widgets::fillCodedItems(ui->cmbProv, database::readProvinceItems(cnCom));
    widgets::fillCodedItems(ui->cmbBol, database::readStampDutyItems(cnCom));
}

void LicencePage::fillFields(const config::clsElabFileIni& model) {
    ui->txtDen->setText(model.LicDenom());
    ui->txtEmail->setText(model.LicEmail());
    ui->SitoInvio->setText(model.SitoInvio());
    ui->Sitopdfa->setText(model.Sitopdfa());
    ui->IDInfoC->setText(model.UserId());
}

void LicencePage::selectMailClient(const config::clsElabFileIni& model) {
    // Both sides are compared trimmed, so a model value "Microsoft Outlook " still selects the
    // item. The first match wins.
    const QString wanted = config::trimBlanks(model.GestorePosta());
    for (int index = 0; index < ui->cmbGestPosta->count(); ++index) {
        if (config::trimBlanks(ui->cmbGestPosta->itemText(index)) == wanted) {
            ui->cmbGestPosta->setCurrentIndex(index);
            return;
        }
    }
}

void LicencePage::fillChambers(const config::clsElabFileIni& model) {
    // Entries are read from index 1 up to maxChambers and stop at the first empty sede. A sede
    // that is not among cmbProv's codes skips only that entry.
    for (int i = 1; i <= maxChambers; ++i) {
        const QString sede = model.GestioneCCSede(i);
        if (sede.isEmpty())
            break;
        const int province = widgets::findCode(ui->cmbProv, sede);
        if (province < 0)
            continue;
        // stampDuty stays empty when the entry has no bollo or its code is not in cmbBol, and the
        // row is still added without a stamp duty.
        QString stampDuty;
        const QString bollo = model.GestioneCCBollo(i);
        if (!bollo.isEmpty()) {
            const int mode = widgets::findCode(ui->cmbBol, bollo);
            if (mode >= 0)
                stampDuty = widgets::codedItemAt(ui->cmbBol, mode);
        }
        chambers::addRow(ui->lvwCCIAA, widgets::codedItemAt(ui->cmbProv, province), stampDuty,
                         model.GestioneCCEstremi(i));
    }
}

QString LicencePage::denominazione() const {
    return ui->txtDen->text();
}

QString LicencePage::email() const {
    return ui->txtEmail->text();
}

QString LicencePage::userIdInfoCamere() const {
    return ui->IDInfoC->text();
}

QString LicencePage::sitoInvio() const {
    return ui->SitoInvio->text();
}

QString LicencePage::sitoPdfa() const {
    return ui->Sitopdfa->text();
}

QString LicencePage::gestorePosta() const {
    return ui->cmbGestPosta->currentText();
}

QList<ChamberEntry> LicencePage::chambers() const {
    QList<ChamberEntry> entries;
    // The entries keep the list's order, top row first.
    for (int i = 0; i < ui->lvwCCIAA->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui->lvwCCIAA->topLevelItem(i);
        entries.append(
            {chambers::rowText(row), chambers::stampDutyItem(row), chambers::estremi(row)});
    }
    return entries;
}

void LicencePage::focusDenominazione() {
    ui->txtDen->setFocus(Qt::OtherFocusReason);
}

void LicencePage::focusGestorePosta() {
    ui->cmbGestPosta->setFocus(Qt::OtherFocusReason);
}

} // namespace kovaconf::dialog
