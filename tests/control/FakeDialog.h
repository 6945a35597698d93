// A stand-in for the control's dialog: records the mode of each showing and can fail its
// load with a KovaError, without any widget.
#pragma once

#include "control/ConfiguraDialog.h"
#include "control/ModuleState.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace kovaconf::testing {

struct FakeDialogLog {
    // One entry per dialog the factory created: the thread's ModoTM at that moment.
    std::vector<bool> modoTMAtCreation;
    // One entry per showing: the dialog shown and the mode it was given.
    std::vector<std::pair<const void*, bool>> showings;
    // When set, every load fails with this error number and text.
    std::optional<std::pair<int, QString>> loadFailure;
};

class FakeDialog final : public control::ConfiguraDialog {
public:
    explicit FakeDialog(FakeDialogLog& log);
    void mostraModale(bool modoTM) override;

private:
    FakeDialogLog& m_log;
};

// Makes the calling thread's control create FakeDialogs that write to `log`.
void useFakeDialogs(FakeDialogLog& log);

} // namespace kovaconf::testing
