// `kovaconf import-jet [DIR...]`: converts the Access (Jet) databases of an installation
// (FEDRALKP.MDB, PRABIL.MDB, ANATELBIL.MDB) to SQLite in place, keeping each original as
// "<name>.jet". Without folders, those of both modes that QUARO.INI names.
#pragma once

#include <QStringList>

namespace kovaconf::app {

int runImportJet(const QStringList& arguments);

} // namespace kovaconf::app
