// The state the pages of frmConfigura share while it is open: the mode, the home
// directory, the unsaved-changes flag, the new-record flag of the tables page and the
// three database connections.
#pragma once

#include "database/ReferenceConnections.h"

#include <QString>

namespace kovaconf::dialog {

struct DialogState {
    bool ModoTM = false;
    QString DirHome;
    bool Modificato = false;
    bool NuovoRecord = false;
    // cnCom, cnPra and cnAna: open from the load until the close check.
    database::ReferenceConnections connections;
};

} // namespace kovaconf::dialog
