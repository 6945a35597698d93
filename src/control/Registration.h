// Registration of the control in the prefix registry: DllRegisterServer writes the entries
// of an in-process ActiveX control, DllUnregisterServer removes them.
#pragma once

#include <QString>

namespace kovaconf::control {

// Writes every entry for the library at `libraryPath`. On a failure removes what it wrote and
// throws ControlError with SELFREG_E_CLASS.
void registerServer(const QString& libraryPath);

// Removes the entries; a control that is not registered is no failure. Throws ControlError
// with SELFREG_E_CLASS when the registry cannot be written.
void unregisterServer();

// The full path of the file this code was loaded from.
QString loadedLibraryPath();

} // namespace kovaconf::control
