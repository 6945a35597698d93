// Registration of the control in the prefix registry: DllRegisterServer writes the entries
// of an in-process ActiveX control, DllUnregisterServer removes them.
#pragma once

#include <QString>

namespace kovaconf::control {

// Writes every entry for the library at `libraryPath` in one replacement of the registry
// file. On a failure (a registry file that cannot be read whole included) the file is left as
// it was and ControlError with SELFREG_E_CLASS is thrown, its text saying why.
void registerServer(const QString& libraryPath);

// Removes the entries in one replacement of the registry file; a control that is not
// registered is no failure. Throws ControlError with SELFREG_E_CLASS when the registry cannot
// be read whole or written.
void unregisterServer();

// The full path of the file this code was loaded from.
QString loadedLibraryPath();

} // namespace kovaconf::control
