#include "frmConfigura.h"

#include "ChangeTracker.h"
#include "pages/TablesPage.h"
#include "ui_frmConfigura.h"
#include "widgets/Prompt.h"

#include <QLayout>
#include <QPushButton>

namespace kovaconf::dialog {

frmConfigura::frmConfigura(QWidget* parent)
    : QDialog(parent) {
    buildForm();
}

frmConfigura::~frmConfigura() {
    closeDatabases();
}

void frmConfigura::buildForm() {
    m_tracker.reset();
    delete layout();
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    ui = std::make_unique<Ui::frmConfigura>();
    ui->setupUi(this);
    addPages();
    m_tracker = std::make_unique<ChangeTracker>(this, ui->SSTab1, m_tables, m_state);
    connectControls();
}

void frmConfigura::addPages() {
    widgets::Prompt& prompt = widgets::currentPrompt();
    m_tables = new TablesPage(m_state, prompt);
    ui->SSTab1->addTab(m_tables, m_tables->windowTitle());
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

void frmConfigura::connectControls() {
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmConfigura::cmdOk_Click);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &frmConfigura::cmdAnnulla_Click);
}

void frmConfigura::mostraModale(bool modoTM) {
    carica(modoTM);
    exec();
}

void frmConfigura::carica(bool modoTM) {
    closeDatabases();
    if (m_loadedOnce)
        buildForm();
    m_loadedOnce = true;
    m_state.ModoTM = modoTM;
    try {
        Form_Load();
    } catch (...) {
        // The dialog is not shown: nothing may keep the databases open.
        closeDatabases();
        throw;
    }
}

} // namespace kovaconf::dialog
