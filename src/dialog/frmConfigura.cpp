#include "frmConfigura.h"

#include "DialogTexts.h"
#include "KeyboardFilter.h"
#include "MissingEntries.h"
#include "config/SharedIni.h"
#include "pages/ImportPage.h"
#include "pages/InstallationPage.h"
#include "pages/LicencePage.h"
#include "pages/TablesPage.h"
#include "platform/KovaError.h"
#include "services/modhelp.h"
#include "ui_frmConfigura.h"
#include "widgets/Prompt.h"

#include <QPushButton>

namespace kovaconf::dialog {

namespace {

template <typename Page>
Page* addPage(QTabWidget* tabs, Page* page) {
    tabs->addTab(page, page->windowTitle());
    return page;
}

} // namespace

frmConfigura::frmConfigura(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmConfigura>()) {
    ui->setupUi(this);
    m_keyboard = std::make_unique<KeyboardFilter>(
        this, m_state,
        KeyboardFilter::Hooks{
            [this] { return m_tables != nullptr && ui->SSTab1->currentWidget() == m_tables; },
            [this] { openHelp(); }});
    connectControls();
    startFromDesign();
}

frmConfigura::~frmConfigura() {
    closeDatabases();
}

void frmConfigura::connectControls() {
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmConfigura::cmdOk_Click);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &frmConfigura::cmdAnnulla_Click);
    connect(ui->Cmdhelp, &QPushButton::clicked, m_keyboard.get(), &KeyboardFilter::Cmdhelp_Click);
}

void frmConfigura::openHelp() {
    services::ApreHelp(m_state.DirHome + QStringLiteral("\\help"), QStringLiteral("CONFIGURATORE"),
                       quintptr(winId()));
}

void frmConfigura::focusFirstControl() {
    QWidget* page = ui->SSTab1->currentWidget();
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isEnabled() && widget->isVisibleTo(page)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void frmConfigura::startFromDesign() {
    setWindowTitle(texts::dialogCaption);
    createPages();
}

void frmConfigura::createPages() {
    delete m_licence;
    delete m_installation;
    delete m_import;
    delete m_tables;
    widgets::Prompt& prompt = widgets::currentPrompt();
    m_licence = addPage(ui->SSTab1, new LicencePage(m_state, prompt));
    m_installation = addPage(ui->SSTab1, new InstallationPage(m_state, prompt));
    connect(m_installation, &InstallationPage::focusKept, ui->SSTab1,
            [tabs = ui->SSTab1, page = m_installation.data()] { tabs->setCurrentWidget(page); });
    m_import = addPage(ui->SSTab1, new ImportPage(m_state, prompt));
    m_tables = addPage(ui->SSTab1, new TablesPage(m_state, prompt));
    keepButtonsLastInTabOrder();
}

// A page joins the form's tab order at its end, after the buttons below the tabs: the
// buttons go back behind the last field of the pages, where the form as designed has them
// (hidden helper fields, never reached by Tab, stay behind them).
void frmConfigura::keepButtonsLastInTabOrder() {
    QWidget* last = previousInFocusChain();
    while (last != this && (last->focusPolicy() == Qt::NoFocus || last->isHidden()))
        last = last->previousInFocusChain();
    setTabOrder(last, ui->cmdOk);
    setTabOrder(ui->cmdOk, ui->cmdAnnulla);
    setTabOrder(ui->cmdAnnulla, ui->Cmdhelp);
}

// The user learns at once which required entries the file lacks; the dialog still opens on
// everything the file holds.
void frmConfigura::mostraModale(bool modoTM) {
    carica(modoTM);
    reportMissingEntries(config::sharedIni().missingEntries(), widgets::currentPrompt());
    exec();
}

void frmConfigura::carica(bool modoTM) {
    closeDatabases();
    if (m_loadedOnce)
        startFromDesign();
    m_loadedOnce = true;
    m_state.ModoTM = modoTM;
    try {
        Form_Load();
        focusFirstControl();
    } catch (...) {
        // The dialog is not shown: nothing may keep the databases open.
        closeDatabases();
        throw;
    }
}

// Form_Load: the model read from QUARO.INI, the databases opened, the tables page bound
// and every page filled, in the order later code relies on.
void frmConfigura::Form_Load() {
    m_state.NuovoRecord = false;
    config::clsElabFileIni& model = config::sharedIni();
    model.LeggeFileIni();
    // Without a readable QUARO.INI every directory is empty, and the first database would
    // fail under a misleading name: the load says what is really wrong instead.
    const QString unreadable = model.unreadableReason();
    if (!unreadable.isEmpty())
        throw KovaError(errors::PathFileAccessError, unreadable);
    m_state.Modificato = false;
    ui->SSTab1->setCurrentIndex(0);
    m_state.DirHome = model.Homedir();
    if (m_state.ModoTM)
        setWindowTitle(texts::tuttoModelliCaption);
    m_installation->showDatabaseDirectories(model);
    m_state.connections.open(m_installation->databaseDirectories());
    m_tables->bind();
    m_licence->load(model);
    m_installation->load(model);
    m_import->load(model);
}

} // namespace kovaconf::dialog
