// libKovaConf.so as the `kovaconf` host loads it: where it is found, loading it with dlopen
// and its exported entry points.
#pragma once

#include "control/ServerExports.h"

#include <QString>

namespace kovaconf::app {

struct ServerEntryPoints {
    control::DllGetClassObjectFunction getClassObject = nullptr;
    control::DllCanUnloadNowFunction canUnloadNow = nullptr;
    control::DllRegisterServerFunction registerServer = nullptr;
    control::DllUnregisterServerFunction unregisterServer = nullptr;
    control::KovaConfLastErrorFunction lastError = nullptr;
};

// $KOVACONF_LIBRARY, else libKovaConf.so next to the program, else the installed library
// (the standard library folder, found from the program's folder), else the build's own.
QString serverLibraryPath();

class ServerLibrary {
public:
    // Loads the library and finds its entry points; throws KovaError when it cannot.
    explicit ServerLibrary(const QString& path);
    // Unloads the library when DllCanUnloadNow allows it.
    ~ServerLibrary();
    ServerLibrary(const ServerLibrary&) = delete;
    ServerLibrary& operator=(const ServerLibrary&) = delete;

    const QString& path() const { return m_path; }
    const ServerEntryPoints& entryPoints() const { return m_entryPoints; }

private:
    void* symbol(const char* name) const;

    QString m_path;
    void* m_handle = nullptr;
    ServerEntryPoints m_entryPoints;
};

} // namespace kovaconf::app
