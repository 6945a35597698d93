/*
 * Keeps one ModuleState per thread, whose dialog is built lazily by a replaceable factory that
 * defaults to createFrmConfigura.
 */
#include "control/ModuleState.h"

#include "control/FrmConfiguraDialog.h"

#include <utility>

namespace kovaconf::control {

ModuleState::ModuleState()
    : m_dialogFactory(createFrmConfigura) {}

ModuleState::~ModuleState() = default;

ModuleState& ModuleState::current() {
    thread_local ModuleState state;
    return state;
}

void ModuleState::setDialogFactory(ConfiguraDialogFactory factory) {
    ModuleState& state = current();
    // Drops the old dialog first, so the next dialog() call builds a new one from the new factory.
    state.m_frmConfigura.reset();
    state.m_dialogFactory = std::move(factory);
}

ConfiguraDialog& ModuleState::dialog() {
    if (!m_frmConfigura)
        m_frmConfigura = m_dialogFactory();
    return *m_frmConfigura;
}

void ModuleState::releaseDialog() {
    m_frmConfigura.reset();
}

} // namespace kovaconf::control
