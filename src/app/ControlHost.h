// The host side of the control: creates Configura through the server's class factory and
// calls parametri or parametriTM through the vtable of _Configura.
#pragma once

#include "ServerLibrary.h"
#include "control/ComTypes.h"

#include <QString>

namespace kovaconf::app {

struct CallOutcome {
    control::HRESULT result = control::S_OK;
    // The failure's Italian text; empty on success.
    QString errorText;
};

CallOutcome callConfigura(const ServerEntryPoints& server, bool modoTM);

// The text of a failing HRESULT for a failure the control left without one.
QString describeFailure(control::HRESULT result);

} // namespace kovaconf::app
