// The demo installation: a complete prefix with QUARO installed under C:\QUARO, its
// QUARO.INI, the databases of both modes, the programs with their registry entries,
// its compiled help and a printer list.
#pragma once

#include "database/ReferenceConnections.h"

#include <QString>
#include <QStringList>

namespace kovaconf::demo {

struct DemoOptions {
    // Builds the second (TUTTOMODELLI) set of databases too.
    bool tuttoModelliDatabases = true;
    // Whether the reference tables are filled or left empty.
    bool emptyTables = false;
    // The printer list of the prefix ("printers/names").
    QStringList printers = {QStringLiteral("HP LaserJet 4000 Series PCL 5e"),
                            QStringLiteral("QUARO PCL"),
                            QStringLiteral("Canon iR-ADV C5535 Ufficio")};
};

// The database directories that the demo QUARO.INI holds, Windows-shaped, as written
// there (the anagrafico directory of the normal set ends with a backslash).
database::DatabaseDirectories normalDatabaseDirectories();
database::DatabaseDirectories tuttoModelliDatabaseDirectories();

// Builds the demo prefix in `directory` (a native path, created when missing). Throws
// KovaError, touching nothing, when the directory is not empty or not a directory.
void buildDemoPrefix(const QString& directory, const DemoOptions& options = {});

} // namespace kovaconf::demo
