// The dialog's three connections: cnCom on FEDRALKP.MDB, cnPra on PRABIL.MDB and
// cnAna on ANATELBIL.MDB, opened in that order from the mode's directories.
#pragma once

#include "Connection.h"

#include <QString>

namespace kovaconf::database {

// The directories of the three databases, as the configuration holds them.
struct DatabaseDirectories {
    QString comuni;     // FEDRALKP.MDB
    QString pratiche;   // PRABIL.MDB
    QString anagrafico; // ANATELBIL.MDB
};

class ReferenceConnections {
public:
    ReferenceConnections() = default;
    ReferenceConnections(const ReferenceConnections&) = delete;
    ReferenceConnections& operator=(const ReferenceConnections&) = delete;

    // Each file is the directory, "\" and the file name; nothing else is added or
    // removed. Opens cnCom, cnPra, cnAna in this order and throws KovaError at the
    // first that fails (those opened before it stay open).
    void open(const DatabaseDirectories& directories);

    // Closes cnCom, cnPra, cnAna in this order; failures are ignored.
    void close() noexcept;

    const Connection& cnCom() const { return m_cnCom; }
    const Connection& cnPra() const { return m_cnPra; }
    const Connection& cnAna() const { return m_cnAna; }

private:
    Connection m_cnCom;
    Connection m_cnPra;
    Connection m_cnAna;
};

} // namespace kovaconf::database
