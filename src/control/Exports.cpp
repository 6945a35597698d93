// The entry points that libKovaConf.so exports; each hands over to the control.
#include "control/ClassFactory.h"
#include "control/ErrorBoundary.h"
#include "control/Registration.h"
#include "control/ServerExports.h"
#include "control/ServerLifetime.h"

using namespace kovaconf::control;

HRESULT DllGetClassObject(const CLSID* rclsid, const IID* riid, void** ppv) {
    return getClassObject(rclsid, riid, ppv);
}

// Returns S_FALSE while any object or server lock is alive, which tells the host to keep the
// library loaded.
HRESULT DllCanUnloadNow() {
    return lifetime::canUnload() ? S_OK : S_FALSE;
}

HRESULT DllRegisterServer() {
    // A registration error comes back through callGuarded as SELFREG_E_CLASS, with its text left
    // for KovaConfLastError.
    return callGuarded([] { registerServer(loadedLibraryPath()); });
}

HRESULT DllUnregisterServer() {
    return callGuarded([] { unregisterServer(); });
}

const char* KovaConfLastError() {
    return lastErrorText();
}
