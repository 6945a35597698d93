// Where the PCL printer's driver files are for this machine: one folder of the home
// directory per operating-system family, decided from the version record.
#pragma once

#include <QString>

namespace kovaconf::wizard {

// "WINME", "WIN9598", "WINXP2000" or "WINNT40".
QString operatingSystemFamily();

// The driver folder of the machine's family inside dirHome ("C:\QUARO\HPXP2000").
QString driverDirectory(const QString& dirHome);

} // namespace kovaconf::wizard
