// The entry points that libKovaConf.so exports with C linkage, as a host sees them:
// their declarations and the types of the pointers that dlsym() returns.
#pragma once

#include "control/ComTypes.h"

#define KOVACONF_EXPORT extern "C" __attribute__((visibility("default")))

KOVACONF_EXPORT kovaconf::control::HRESULT DllGetClassObject(const kovaconf::control::CLSID* rclsid,
                                                             const kovaconf::control::IID* riid,
                                                             void** ppv);
KOVACONF_EXPORT kovaconf::control::HRESULT DllCanUnloadNow();
// Write or remove the control's entries in the prefix registry
// (HKEY_LOCAL_MACHINE\Software\Classes); SELFREG_E_CLASS with a text on failure.
KOVACONF_EXPORT kovaconf::control::HRESULT DllRegisterServer();
KOVACONF_EXPORT kovaconf::control::HRESULT DllUnregisterServer();
// The Italian text of the last failed call of the control on the calling thread, in UTF-8;
// empty when that call succeeded. Valid until the thread's next call into the control.
KOVACONF_EXPORT const char* KovaConfLastError();

namespace kovaconf::control {

using DllGetClassObjectFunction = HRESULT (*)(const CLSID*, const IID*, void**);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();
using KovaConfLastErrorFunction = const char* (*)();

} // namespace kovaconf::control
