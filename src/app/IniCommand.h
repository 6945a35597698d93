// `kovaconf ini get|set|delete`: single entries of QUARO.INI through clsElabFileIni.
#pragma once

#include <QStringList>

namespace kovaconf::app {

// get SECTION KEY: prints the value; 0 when its count is not 0, else 1.
// set SECTION KEY VALUE: 0 on success, else 1 with the reason on standard error.
// delete SECTION [KEY]: removes the section, or the key; 0 on success, else 1.
// A wrong argument list gives the usage and 2.
int runIni(const QStringList& arguments);

} // namespace kovaconf::app
