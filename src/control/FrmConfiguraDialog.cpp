#include "control/FrmConfiguraDialog.h"

#include "control/HostApplication.h"
#include "control/ModuleState.h"
#include "dialog/frmConfigura.h"
#include "help/HelpWindows.h"
#include "platform/HtmlHelp.h"

#include <QCoreApplication>

namespace kovaconf::control {

namespace {

// Widgets must go before the application that shows them: when the host's application
// is destroyed, the thread's dialog goes first.
void releaseThreadDialog() {
    ModuleState::current().releaseDialog();
}

class FrmConfiguraDialog final : public ConfiguraDialog {
public:
    explicit FrmConfiguraDialog(std::unique_ptr<OwnApplication> application)
        : m_application(std::move(application))
        , m_helpInstallation(m_help)
        , m_form(std::make_unique<dialog::frmConfigura>()) {
        if (!m_application)
            qAddPostRoutine(releaseThreadDialog);
    }

    ~FrmConfiguraDialog() override {
        if (!m_application)
            qRemovePostRoutine(releaseThreadDialog);
    }

    FrmConfiguraDialog(const FrmConfiguraDialog&) = delete;
    FrmConfiguraDialog& operator=(const FrmConfiguraDialog&) = delete;

    void mostraModale(bool modoTM) override { m_form->mostraModale(modoTM); }

private:
    // Declared first so that it outlives the form and the help windows.
    std::unique_ptr<OwnApplication> m_application;
    // The help windows outlive the dialog's showings, as help viewers do; those the form
    // owns go with it.
    help::HelpWindows m_help;
    platform::HtmlHelpInstallation m_helpInstallation;
    std::unique_ptr<dialog::frmConfigura> m_form;
};

} // namespace

std::unique_ptr<ConfiguraDialog> createFrmConfigura() {
    return std::make_unique<FrmConfiguraDialog>(ensureApplication());
}

} // namespace kovaconf::control
