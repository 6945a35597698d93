#include "frmConfigura.h"

#include "ChangeTracker.h"
#include "TablesPage.h"
#include "ui_frmConfigura.h"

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
    m_tables.reset();
    delete layout();
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    ui = std::make_unique<Ui::frmConfigura>();
    ui->setupUi(this);
    m_tables = std::make_unique<TablesPage>(ui->DataGridBollo, ui->DataGridCom);
    m_tracker = std::make_unique<ChangeTracker>(this, ui->SSTab1, m_state);
    connectControls();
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
