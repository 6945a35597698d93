/*
 * Edits the chambers list through the controls handed to it at construction. cmdAgg enables the
 * entry frame, cmdAgg2 checks the chosen province and stamp-duty mode and then appends a row,
 * asking first before replacing a province already listed, and cmdRim deletes the selected row.
 * For the two virtual stamp-duty modes, cmdCercaEstremi reads the authorisations through cnPra
 * into a chooser, and its Ok copies the selected entry into txtEstr. Edits mark the shared
 * DialogState as modified, and rows are built and compared through the chambers helpers.
 */
#include "ChambersEditor.h"

#include "ChambersList.h"
#include "config/Blanks.h"
#include "database/CodedItem.h"
#include "database/ReferenceLists.h"
#include "dialog/DialogState.h"
#include "dialog/DialogTexts.h"
#include "platform/KovaError.h"
#include "widgets/CodedCombo.h"
#include "widgets/Prompt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace kovaconf::dialog {

namespace {

using config::trimBlanks;
using widgets::MsgBoxResult;
namespace msgbox = widgets::msgbox;

// The two stamp-duty modes paid virtually, which need an authorisation.
bool isVirtualStampDuty(const QString& description) {
    // The match is exact, so callers must pass the description in upper case with its trailing
    // blanks removed.
    return description == QStringLiteral("BOLLO ASSOLTO IN ENTRATA") ||
           description == QStringLiteral("BOLLO ASSOLTO ALL'ORIGINE");
}

// Only trailing spaces are removed here; leading blanks and other whitespace stay.
QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Rows are compared by the whole coded item stored in the row, not by the description shown, and
// the first match is returned.
QTreeWidgetItem* findProvince(const QTreeWidget* list, const QString& provinceItem) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (chambers::rowText(row) == provinceItem)
            return row;
    }
    return nullptr;
}

} // namespace

ChambersEditor::ChambersEditor(const ChambersControls& controls, DialogState& state,
                               widgets::Prompt& prompt, QObject* parent)
    : QObject(parent)
    , m_ui(controls)
    , m_state(state)
    , m_prompt(prompt) {
    connectControls();
}

void ChambersEditor::connectControls() {
    connect(m_ui.cmdAgg, &QAbstractButton::clicked, this, &ChambersEditor::cmdAgg_Click);
    connect(m_ui.cmdCercaEstremi, &QAbstractButton::clicked, this,
            &ChambersEditor::cmdCercaEstremi_Click);
    connect(m_ui.lstEstremi, &QListWidget::itemClicked, this, &ChambersEditor::lstEstremi_Click);
    connect(m_ui.btnOk, &QAbstractButton::clicked, this, &ChambersEditor::btnOk_Click);
    connect(m_ui.btnAnnulla, &QAbstractButton::clicked, this, &ChambersEditor::btnAnnulla_Click);
    connect(m_ui.cmdAgg2, &QAbstractButton::clicked, this, &ChambersEditor::cmdAgg2_Click);
    connect(m_ui.cmdRim, &QAbstractButton::clicked, this, &ChambersEditor::cmdRim_Click);
    // The filter goes on the viewport, so a release on empty space below the rows also counts as a
    // click.
    m_ui.lvwCCIAA->viewport()->installEventFilter(this);
}

bool ChambersEditor::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the list handle the release as usual, so selection still works.
    if (watched == m_ui.lvwCCIAA->viewport() && event->type() == QEvent::MouseButtonRelease)
        lvwCCIAA_Click();
    return false;
}

void ChambersEditor::cmdAgg_Click() {
    m_ui.fraCCIAA->setEnabled(true);
    m_ui.cmbProv->setFocus(Qt::OtherFocusReason);
}

void ChambersEditor::cmdCercaEstremi_Click() {
    // With any other stamp-duty mode the button does nothing.
    if (!choosesAuthorisation())
        return;
    QStringList choices;
    // The read happens before the chooser is shown, so a failed read only reports the error and
    // leaves the chooser hidden.
    try {
        choices = database::readAuthorisationChoices(m_state.connections.cnPra());
    } catch (const KovaError& error) {
        m_prompt.msgBox(texts::authorisationsNotRead + error.text(), msgbox::vbCritical,
                        texts::configurazioneTitle);
        return;
    }
    showChooser(true);
    m_ui.lstEstremi->clear();
    m_ui.lstEstremi->addItems(choices);
}

bool ChambersEditor::choosesAuthorisation() const {
    const QString item = widgets::codedText(m_ui.cmbBol);
    return isVirtualStampDuty(
        withoutTrailingBlanks(database::codedItemDescription(item)).toUpper());
}

void ChambersEditor::showChooser(bool visible) {
    m_ui.FrameLista->setVisible(visible);
    m_ui.lstEstremi->setVisible(visible);
    m_ui.btnOk->setVisible(visible);
    m_ui.btnAnnulla->setVisible(visible);
}

void ChambersEditor::lstEstremi_Click(QListWidgetItem* item) {
    m_ui.txtEstr->setText(item->text());
}

void ChambersEditor::btnOk_Click() {
    const QList<QListWidgetItem*> selected = m_ui.lstEstremi->selectedItems();
    // With nothing selected the chooser stays open until the user picks an entry or cancels.
    if (selected.isEmpty()) {
        m_prompt.msgBox(texts::chooseOrCancel, msgbox::vbInformation, texts::configurazioneTitle);
        return;
    }
    lstEstremi_Click(selected.first());
    showChooser(false);
}

void ChambersEditor::btnAnnulla_Click() {
    m_ui.lstEstremi->clear();
    showChooser(false);
}

void ChambersEditor::cmdAgg2_Click() {
    const QString provinceItem = widgets::codedText(m_ui.cmbProv);
    const QString stampDutyItem = widgets::codedText(m_ui.cmbBol);
    // Both a province and a mode are required; an authorisation text is not.
    if (trimBlanks(stampDutyItem).isEmpty() || trimBlanks(provinceItem).isEmpty()) {
        m_prompt.msgBox(texts::missingModeOrProvince, msgbox::vbOKOnly, texts::informazioneTitle);
        return;
    }
    const bool listed = findProvince(m_ui.lvwCCIAA, provinceItem) != nullptr;
    // The limit applies only to a new province. With 100 rows, replacing a province already listed
    // still passes, because it deletes one row before adding another.
    if (!listed && m_ui.lvwCCIAA->topLevelItemCount() >= maxChambers) {
        // The file holds no more entries than this: a longer list could not be read back.
        m_prompt.msgBox(texts::tooManyChambers(maxChambers), msgbox::vbInformation,
                        texts::configurazioneTitle);
        return;
    }
    // If the user declines the replacement, no row is added, but the fields are still cleared
    // below.
    if (replaceListedProvince(provinceItem)) {
        chambers::addRow(m_ui.lvwCCIAA, provinceItem, stampDutyItem,
                         trimBlanks(m_ui.txtEstr->text()));
        m_state.Modificato = true;
    }
    clearFields();
}

bool ChambersEditor::replaceListedProvince(const QString& provinceItem) {
    QTreeWidgetItem* row = findProvince(m_ui.lvwCCIAA, provinceItem);
    if (row == nullptr)
        return true;
    m_ui.lvwCCIAA->scrollToItem(row);
    m_ui.lvwCCIAA->setCurrentItem(row);
    const MsgBoxResult answer =
        m_prompt.msgBox(texts::chamberAlreadyListed, msgbox::vbYesNo, texts::informazioneTitle);
    if (answer != MsgBoxResult::Yes)
        return false;
    // Deleting the item removes it from the tree; the replacement is then appended at the end
    // instead of in its old place.
    delete row;
    return true;
}

void ChambersEditor::clearFields() {
    m_ui.cmbProv->setCurrentIndex(0);
    m_ui.cmbBol->setCurrentIndex(0);
    m_ui.txtEstr->clear();
}

void ChambersEditor::lvwCCIAA_Click() {
    // The button is enabled even after a click beside the rows; cmdRim_Click copes with an empty
    // selection.
    m_ui.cmdRim->setEnabled(true);
}

void ChambersEditor::cmdRim_Click() {
    // The flag is set before the selection is checked, so a click with no row selected still marks
    // the dialog as changed.
    m_state.Modificato = true;
    const QList<QTreeWidgetItem*> selected = m_ui.lvwCCIAA->selectedItems();
    // Only the first selected row is deleted.
    if (!selected.isEmpty())
        delete selected.first();
}

} // namespace kovaconf::dialog
