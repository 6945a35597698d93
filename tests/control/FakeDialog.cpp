/*
 * The fake dialog either throws the log's configured load failure or records its showing.
 * useFakeDialogs installs a factory that first logs the thread's ModoTM and then creates one,
 * holding `log` by reference.
 */
#include "FakeDialog.h"

#include "platform/KovaError.h"

namespace kovaconf::testing {

FakeDialog::FakeDialog(FakeDialogLog& log)
    : m_log(log) {}

void FakeDialog::mostraModale(bool modoTM) {
    if (m_log.loadFailure)
        throw KovaError(m_log.loadFailure->first, m_log.loadFailure->second);
    m_log.showings.emplace_back(this, modoTM);
}

void useFakeDialogs(FakeDialogLog& log) {
    control::ModuleState::setDialogFactory([&log] {
        log.modoTMAtCreation.push_back(control::ModuleState::current().ModoTM);
        return std::make_unique<FakeDialog>(log);
    });
}

} // namespace kovaconf::testing
