/*
 * Sets up each printer wizard test. The shared INI state is reset, and an INI file with a home
 * directory and a PCL printer line is written into the prefix. Helpers store the printer list and
 * the set-up command in the prefix settings and find the wizard's buttons by their object names.
 */
#include "WizardFixture.h"

#include "config/SharedIni.h"
#include "platform/PrefixSettings.h"

#include <QFile>
#include <QPushButton>

namespace kovaconf::testing {

namespace {

const QString iniFile = QStringLiteral("drive_c/WINDOWS/QUARO.INI");

QString printerLine(const QStringList& printers) {
    return QStringLiteral("names=") + printers.join(QStringLiteral(", "));
}

} // namespace

WizardFixture::WizardFixture() {
    config::resetSharedIni();
    // The INI file is written with CR-LF line ends.
    prefix.writeFile(iniFile, "[Installazione]\r\nHomedir=C:\\QUARO\r\n\r\n[STAMPA]\r\n"
                              "StampantePCL=HP LaserJet 4000 Series PCL 5e\r\n");
}

WizardFixture::~WizardFixture() {
    // The wizard is destroyed before the shared INI state is reset.
    wizard.reset();
    config::resetSharedIni();
}

void WizardFixture::setPrinters(const QStringList& printers) const {
    ASSERT_TRUE(platform::PrefixSettings::setValue(QStringLiteral("printers/names"), printers));
}

void WizardFixture::setSetUpProgram(const QString& script) const {
    const QString path = prefix.path(QStringLiteral("tools/add-printer.sh"));
    prefix.writeFile(QStringLiteral("tools/add-printer.sh"),
                     (QStringLiteral("#!/bin/sh\n") + script + QLatin1Char('\n')).toUtf8());
    // Owner read, write and execute; the execute bit lets the script run as a program.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(
        platform::PrefixSettings::setValue(QStringLiteral("printers/addPrinterCommand"), path));
}

void WizardFixture::setSetUpProgramInstalling(const QStringList& printersAfter) const {
    setSetUpProgram(QStringLiteral("sed -i 's/^names=.*/%1/' '%2'")
                        .arg(printerLine(printersAfter), platform::PrefixSettings::filePath()));
}

void WizardFixture::open() {
    // Replaces any wizard that is already open.
    wizard = std::make_unique<wizard::hlpWizard2>(QStringLiteral("C:\\QUARO"));
    wizard->show();
}

void WizardFixture::pressAvanti() const {
    control<QPushButton>("Command1")->click();
}

void WizardFixture::pressAnnulla() const {
    control<QPushButton>("Command3")->click();
}

QString WizardFixture::iniPath() const {
    return prefix.path(iniFile);
}

QByteArray WizardFixture::iniBytes() const {
    return prefix.readFile(iniFile);
}

} // namespace kovaconf::testing
