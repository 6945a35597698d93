// The fixture of the dialog tests: a demo installation in a fresh prefix, a scripted
// prompt, and frmConfigura loaded on it; helpers to read and change QUARO.INI and to
// find the form's controls by name.
#pragma once

#include "ScriptedPrompt.h"
#include "TempPrefix.h"
#include "dialog/frmConfigura.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kovaconf::testing {

class DialogFixture : public ::testing::Test {
protected:
    DialogFixture();
    ~DialogFixture() override;

    // Loads a new form in the mode and shows it (without a modal loop).
    void load(bool modoTM = false);

    template <typename T = QWidget>
    T* control(const char* name) const {
        T* widget = form->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Types into a text box, replacing its text.
    void setText(const char* name, const QString& text) const;
    QString text(const char* name) const;
    // Empties a text box and types the text into it key by key, as the user does.
    void type(const char* name, const QString& text) const;

    // An entry of the demo QUARO.INI; a null value removes the key.
    void setIni(const QString& section, const QString& key, const QString& value) const;
    // Reads an entry back from the file; a null text when the key is missing.
    QString ini(const QString& section, const QString& key) const;
    // The native path of QUARO.INI and its bytes.
    QString iniPath() const;
    QByteArray iniBytes() const;

    // Presses Ok (or Annulla) as the user does.
    void pressOk() const;
    void pressAnnulla() const;

    TempPrefix prefix;
    ScriptedPrompt prompt;
    std::unique_ptr<dialog::frmConfigura> form;
};

} // namespace kovaconf::testing
