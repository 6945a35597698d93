// hlpWizard2: the wizard that installs the PCL printer. It shows the settings to enter in
// the desktop's printer set-up program, runs that program and waits for it, then records
// the printer added there as the PCL printer of QUARO.INI.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class hlpWizard2;
}

namespace kovaconf::wizard {

class hlpWizard2 : public QDialog {
    Q_OBJECT

public:
    // dirHome: the home directory the dialog's load read, where the driver folders are.
    explicit hlpWizard2(const QString& dirHome, QWidget* parent = nullptr);
    ~hlpWizard2() override;

private:
    void Form_Load(const QString& dirHome);
    void Command1_Click();
    void Command3_Click();
    // The first installed printer, in the system's order, that the snapshot lacks.
    QString firstNewPrinter() const;
    bool recordPrinter(const QString& printer);

    std::unique_ptr<Ui::hlpWizard2> ui;
};

} // namespace kovaconf::wizard
