// The module state of the control library, one set per host thread: the mode flag, the
// thread's dialog instance and the two safety flags.
#pragma once

#include "control/ConfiguraDialog.h"

#include <memory>

namespace kovaconf::control {

struct ModuleState {
    ModuleState();
    ~ModuleState();
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;

    // The calling thread's state.
    static ModuleState& current();

    // Replaces how the calling thread creates its dialog (tests use a stand-in) and drops
    // the dialog it has.
    static void setDialogFactory(ConfiguraDialogFactory factory);

    // The thread's dialog, created on first use.
    ConfiguraDialog& dialog();

    // Drops the thread's dialog; the next showing creates it again.
    void releaseDialog();

    bool ModoTM = false;
    bool SafeForScripting = false;
    bool SafeForInitializing = false;
    // True while the thread's dialog is shown modally.
    bool dialogShowing = false;

private:
    ConfiguraDialogFactory m_dialogFactory;
    std::unique_ptr<ConfiguraDialog> m_frmConfigura;
};

} // namespace kovaconf::control
