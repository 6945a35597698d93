/*
 * On load the wizard snapshots the installed printers into the combo box, behind an empty first
 * entry, and shows the driver folder for this machine. The install button checks that a set-up
 * program exists, runs it and waits for it, then compares the printers now installed with the
 * snapshot. The first new one is written as STAMPANTEPCL in section STAMPA of the shared settings
 * file, and the dialog is accepted only if that write succeeds. The other button only rejects.
 */
#include "hlpWizard2.h"

#include "PrinterDriverDirectory.h"
#include "WizardTexts.h"
#include "config/SharedIni.h"
#include "platform/NativeCommand.h"
#include "platform/PrinterSetupProgram.h"
#include "platform/Printers.h"
#include "services/shwait.h"
#include "ui_hlpWizard2.h"
#include "widgets/Prompt.h"

namespace kovaconf::wizard {

namespace {

QString comparable(const QString& printer) {
    // Names are compared trimmed and upper-cased, so a printer that differs only in case or
    // surrounding blanks is not taken as new.
    return printer.trimmed().toUpper();
}

// Without a set-up program the wizard can only say what to install.
bool printerSetupAvailable() {
    const platform::PrinterSetupProgram program = platform::printerSetupProgram();
    if (program.command)
        return true;
    widgets::currentPrompt().msgBox(program.missingText,
                                    widgets::msgbox::vbOKOnly | widgets::msgbox::vbInformation,
                                    texts::noticeCaption());
    return false;
}

} // namespace

hlpWizard2::hlpWizard2(const QString& dirHome, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::hlpWizard2>()) {
    ui->setupUi(this);
    connect(ui->Command1, &QPushButton::clicked, this, &hlpWizard2::Command1_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &hlpWizard2::Command3_Click);
    Form_Load(dirHome);
}

hlpWizard2::~hlpWizard2() = default;

void hlpWizard2::Form_Load(const QString& dirHome) {
    ui->cmbprinter->addItem(QString());
    ui->cmbprinter->addItems(platform::installedPrinters());
    ui->DirLab->setText(driverDirectory(dirHome));
}

void hlpWizard2::Command1_Click() {
    if (!printerSetupAvailable())
        return;
    services::EsegueEAttende(platform::addPrinterCommandLine());
    const QString printer = firstNewPrinter();
    // With nothing new installed the wizard stays open and shows no message.
    if (printer.isEmpty())
        return;
    if (recordPrinter(printer))
        accept();
}

void hlpWizard2::Command3_Click() {
    reject();
}

QString hlpWizard2::firstNewPrinter() const {
    // Built from the combo box and not queried again, so it holds the printers as they were at
    // load.
    QStringList known;
    for (int i = 0; i < ui->cmbprinter->count(); ++i)
        known.append(comparable(ui->cmbprinter->itemText(i)));
    for (const QString& printer : platform::installedPrinters()) {
        if (!known.contains(comparable(printer)))
            return printer;
    }
    return {};
}

// The name goes to the file at once, not at the dialog's save. A write that fails is
// reported and the wizard stays open, so the user knows the printer was not recorded.
bool hlpWizard2::recordPrinter(const QString& printer) {
    config::clsElabFileIni& ini = config::sharedIni();
    const QString name = printer.trimmed();
    // A non-zero return counts as success; zero leads to the error box below.
    if (ini.ScriveEntryIni(QStringLiteral("STAMPA"), QStringLiteral("STAMPANTEPCL"), name) != 0)
        return true;
    widgets::currentPrompt().msgBox(texts::printerNotRecorded(name, ini.lastWriteError()),
                                    widgets::msgbox::vbCritical, texts::configurationCaption());
    return false;
}

} // namespace kovaconf::wizard
