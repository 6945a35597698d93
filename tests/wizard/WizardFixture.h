// The fixture of the printer wizard tests: a prefix with a QUARO.INI, a fixed printer
// list and a scripted prompt; the desktop's printer set-up program is a shell script of
// the test, which rewrites the printer list as a user adding printers would.
#pragma once

#include "ScriptedPrompt.h"
#include "TempPrefix.h"
#include "wizard/hlpWizard2.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace kovaconf::testing {

class WizardFixture : public ::testing::Test {
protected:
    WizardFixture();
    ~WizardFixture() override;

    // The printers installed before the wizard opens.
    void setPrinters(const QStringList& printers) const;
    // The set-up program: a shell script of the test.
    void setSetUpProgram(const QString& script) const;
    // A set-up program that leaves `printersAfter` installed when it ends.
    void setSetUpProgramInstalling(const QStringList& printersAfter) const;

    // Opens the wizard (without a modal loop) on the home directory "C:\QUARO".
    void open();
    void pressAvanti() const;
    void pressAnnulla() const;

    template <typename T = QWidget>
    T* control(const char* name) const {
        T* widget = wizard->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QString iniPath() const;
    QByteArray iniBytes() const;

    TempPrefix prefix;
    ScriptedPrompt prompt;
    std::unique_ptr<wizard::hlpWizard2> wizard;
};

} // namespace kovaconf::testing
