#include "frmConfigura.h"

#include "ui_frmConfigura.h"

#include <QPushButton>

namespace kovaconf::dialog {

frmConfigura::frmConfigura(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmConfigura>()) {
    ui->setupUi(this);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmConfigura::cmdOk_Click);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &frmConfigura::cmdAnnulla_Click);
}

frmConfigura::~frmConfigura() = default;

void frmConfigura::mostraModale(bool modoTM) {
    m_modoTM = modoTM;
    Form_Load();
    exec();
}

void frmConfigura::Form_Load() {
    ui->SSTab1->setCurrentIndex(0);
}

void frmConfigura::cmdOk_Click() {
    accept();
}

void frmConfigura::cmdAnnulla_Click() {
    reject();
}

} // namespace kovaconf::dialog
