// `kovaconf register` and `kovaconf unregister`: load libKovaConf.so and call its
// DllRegisterServer or DllUnregisterServer on the prefix registry.
#pragma once

#include "ServerLibrary.h"

#include <QStringList>

namespace kovaconf::app {

// Calls the entry point; 0 on success, 1 with the failure's text on standard error.
int registerThrough(const ServerEntryPoints& server);
int unregisterThrough(const ServerEntryPoints& server);

int runRegister(const QStringList& arguments);
int runUnregister(const QStringList& arguments);

} // namespace kovaconf::app
