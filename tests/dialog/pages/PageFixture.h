// The fixture of the page tests: a demo installation in a fresh prefix with its QUARO.INI
// read into the shared model, a dialog state holding the connections of the normal mode,
// and a scripted prompt; a test creates one page on them and drives it alone.
#pragma once

#include "ScriptedPrompt.h"
#include "TempPrefix.h"
#include "config/clsElabFileIni.h"
#include "dialog/DialogState.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kovaconf::testing {

class PageFixture : public ::testing::Test {
protected:
    PageFixture();
    ~PageFixture() override;

    // A page of type Page on the fixture's state and prompt, shown (without a dialog).
    template <typename Page>
    std::unique_ptr<Page> makePage() {
        auto page = std::make_unique<Page>(state, prompt);
        page->show();
        return page;
    }

    template <typename T = QWidget>
    static T* control(const QWidget& page, const char* name) {
        T* widget = page.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The model as the load reads it from the demo QUARO.INI.
    static const config::clsElabFileIni& model();

    TempPrefix prefix;
    ScriptedPrompt prompt;
    dialog::DialogState state;
};

} // namespace kovaconf::testing
