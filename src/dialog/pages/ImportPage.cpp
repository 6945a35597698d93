#include "ImportPage.h"

#include "R4RCompanion.h"
#include "config/Blanks.h"
#include "config/clsElabFileIni.h"
#include "database/ReferenceLists.h"
#include "dialog/DialogState.h"
#include "dialog/DialogTexts.h"
#include "platform/KovaError.h"
#include "ui_ImportPage.h"
#include "widgets/DirectoryField.h"
#include "widgets/Prompt.h"

#include <QEvent>
#include <QHeaderView>

namespace kovaconf::dialog {

namespace {

using config::trimBlanks;
using widgets::MsgBoxResult;
namespace msgbox = widgets::msgbox;

// The file keeps no more applications than the load reads back.
constexpr int lastApplication = 100;

enum Column { Name = 0, Location = 1, Method = 2, Path = 3 };

// The entries of cmbLoc the confirmation chooses from.
constexpr int locationLocale = 1;
constexpr int locationRemoto = 3;

void fillFixedItems(QComboBox* combo, const QStringList& items) {
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

} // namespace

ImportPage::ImportPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent)
    : DialogPage(state, prompt, parent)
    , ui(std::make_unique<Ui::ImportPage>()) {
    ui->setupUi(this);
    ui->lvwAppl->header()->setStretchLastSection(true);
    connectControls();
}

ImportPage::~ImportPage() = default;

// The button sits on this page next to its field; it works as the installation page's.
void ImportPage::cmdDirImp_Click() {
    widgets::chooseDirectoryInto(*ui->txtdir, prompt());
}

void ImportPage::connectControls() {
    connect(ui->cmdDirImp, &QToolButton::clicked, this, &ImportPage::cmdDirImp_Click);
    connect(ui->cmdAgg1, &QAbstractButton::clicked, this, &ImportPage::cmdAgg1_Click);
    connect(ui->cmdRim1, &QAbstractButton::clicked, this, &ImportPage::cmdRim1_Click);
    connect(ui->cmdConfAppl, &QAbstractButton::clicked, this, &ImportPage::cmdConfAppl_Click);
    connect(ui->cmdConfImp, &QAbstractButton::clicked, this, &ImportPage::cmdConfImp_Click);
    // The user's choice only: the load and the reset run the handler themselves.
    connect(ui->cmbTipoImp, &QComboBox::activated, this, &ImportPage::cmbTipoImp_Click);
    // A click anywhere in the list counts, on a row or beside the rows.
    ui->lvwAppl->viewport()->installEventFilter(this);
}

bool ImportPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lvwAppl->viewport() && event->type() == QEvent::MouseButtonRelease)
        lvwAppl_Click();
    return DialogPage::eventFilter(watched, event);
}

void ImportPage::load(const config::clsElabFileIni& model) {
    fillChoiceLists();
    fillApplications(model);
}

void ImportPage::fillChoiceLists() {
    fillFixedItems(ui->cmbImpDa, database::readImportSourceItems(state().connections.cnPra()));
    fillFixedItems(ui->cmbLoc, {QStringLiteral(""), QStringLiteral("LOCALE"),
                                QStringLiteral("RETEDOS"), QStringLiteral("REMOTO")});
    fillFixedItems(ui->cmbTipoImp,
                   {QStringLiteral(""), QStringLiteral("R4R"), QStringLiteral("LOCALE")});
}

void ImportPage::fillApplications(const config::clsElabFileIni& model) {
    for (int i = 1; i <= lastApplication; ++i) {
        const QString name = model.AppName(i);
        if (name.isEmpty())
            break;
        auto* row = new QTreeWidgetItem(ui->lvwAppl);
        row->setText(Name, name);
        row->setText(Location, model.AppLoc(i));
        row->setText(Method, model.AppMethod(i));
        row->setText(Path, model.AppPath(i));
    }
    fitColumns();
}

// The source, its location and its method shown whole; the directory takes the rest.
void ImportPage::fitColumns() {
    for (const int column : {Name, Location, Method})
        ui->lvwAppl->resizeColumnToContents(column);
}

QList<ImportApplication> ImportPage::applications() const {
    QList<ImportApplication> rows;
    for (int i = 0; i < ui->lvwAppl->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui->lvwAppl->topLevelItem(i);
        rows.append({row->text(Name), row->text(Location), row->text(Method), row->text(Path)});
    }
    return rows;
}

void ImportPage::cmdAgg1_Click() {
    ui->cmbImpDa->setFocus();
}

void ImportPage::lvwAppl_Click() {
    ui->cmdRim1->setEnabled(true);
}

void ImportPage::cmdRim1_Click() {
    state().Modificato = true;
    const QList<QTreeWidgetItem*> selected = ui->lvwAppl->selectedItems();
    if (!selected.isEmpty())
        delete selected.first();
}

void ImportPage::cmbTipoImp_Click() {
    // R4R reads through its companion, which knows its own directories.
    const bool r4r = trimBlanks(ui->cmbTipoImp->currentText()).toUpper() == QStringLiteral("R4R");
    ui->cmdConfImp->setEnabled(r4r);
    if (r4r)
        ui->txtdir->clear();
    ui->txtdir->setEnabled(!r4r);
    ui->Label17->setVisible(!r4r);
}

void ImportPage::cmdConfAppl_Click() {
    if (!editorComplete())
        return;
    deriveDirectoryAndLocation();
    if (listFull())
        return;
    if (replaceListedApplication())
        appendApplication();
    resetEditor();
}

bool ImportPage::editorComplete() {
    if (trimBlanks(ui->cmbImpDa->currentText()).isEmpty()) {
        prompt().msgBox(texts::missingImportazioneDa, msgbox::vbOKOnly, texts::informazioneTitle);
        return false;
    }
    if (trimBlanks(ui->cmbTipoImp->currentText()).isEmpty()) {
        prompt().msgBox(texts::missingTipoImportazione, msgbox::vbOKOnly, texts::informazioneTitle);
        return false;
    }
    return true;
}

void ImportPage::deriveDirectoryAndLocation() {
    ui->txtdir->setText(trimBlanks(state().DirHome) + QStringLiteral("\\WRK\\") +
                        trimBlanks(ui->cmbImpDa->currentText()));
    const bool locale = trimBlanks(ui->cmbTipoImp->currentText()) == QStringLiteral("LOCALE");
    ui->cmbLoc->setCurrentIndex(locale ? locationLocale : locationRemoto);
}

// True when the source is not listed, or no longer: the user agreed to replace its row.
bool ImportPage::replaceListedApplication() {
    QTreeWidgetItem* row = listedApplication();
    if (row == nullptr)
        return true;
    ui->lvwAppl->scrollToItem(row);
    ui->lvwAppl->setCurrentItem(row);
    const MsgBoxResult answer =
        prompt().msgBox(texts::applicationAlreadyListed, msgbox::vbYesNo, texts::informazioneTitle);
    if (answer != MsgBoxResult::Yes)
        return false;
    delete row;
    return true;
}

QTreeWidgetItem* ImportPage::listedApplication() const {
    const QList<QTreeWidgetItem*> found =
        ui->lvwAppl->findItems(ui->cmbImpDa->currentText(), Qt::MatchFixedString, Name);
    return found.isEmpty() ? nullptr : found.first();
}

// A new source beyond the last the file keeps would be lost at the next opening.
bool ImportPage::listFull() {
    if (listedApplication() != nullptr || ui->lvwAppl->topLevelItemCount() < lastApplication)
        return false;
    prompt().msgBox(texts::tooManyApplications(lastApplication), msgbox::vbInformation,
                    texts::informazioneTitle);
    return true;
}

void ImportPage::appendApplication() {
    auto* row = new QTreeWidgetItem(ui->lvwAppl);
    row->setText(Name, ui->cmbImpDa->currentText());
    row->setText(Location, ui->cmbLoc->currentText());
    row->setText(Method, ui->cmbTipoImp->currentText());
    row->setText(Path, ui->txtdir->text());
    fitColumns();
    state().Modificato = true;
}

void ImportPage::resetEditor() {
    ui->cmbLoc->setCurrentIndex(0);
    ui->cmbTipoImp->setCurrentIndex(0);
    cmbTipoImp_Click();
    ui->txtdir->clear();
    ui->cmbImpDa->setCurrentIndex(0);
}

void ImportPage::cmdConfImp_Click() {
    if (!r4r::companionInstalled()) {
        prompt().msgBox(texts::r4rNotInstalled, msgbox::vbOKOnly, QString());
        return;
    }
    r4r::seedCompanionSettings();
    try {
        // The companion takes the owner window as 32 bits, which an X11 window id fits.
        r4r::openCompanionOptions(static_cast<std::uint32_t>(window()->winId()));
    } catch (const KovaError& error) {
        // A broken companion must not take the dialog, and the user's changes, down with it.
        prompt().msgBox(error.text(), msgbox::vbCritical, QString());
    }
}

} // namespace kovaconf::dialog
