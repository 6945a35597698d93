// frmConfigura: the modal, tabbed configuration dialog that the control shows.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmConfigura;
}

namespace kovaconf::dialog {

class frmConfigura : public QDialog {
    Q_OBJECT

public:
    explicit frmConfigura(QWidget* parent = nullptr);
    ~frmConfigura() override;

    // Loads the dialog for the mode (Form_Load) and shows it modally; returns when it
    // has closed. A failing load throws KovaError and the dialog is not shown.
    void mostraModale(bool modoTM);

    bool modoTM() const { return m_modoTM; }

private:
    void Form_Load();
    void cmdOk_Click();
    void cmdAnnulla_Click();

    std::unique_ptr<Ui::frmConfigura> ui;
    bool m_modoTM = false;
};

} // namespace kovaconf::dialog
