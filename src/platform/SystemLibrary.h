// The libraries the component loads by path, as Windows loads a DLL: the shared object of
// that file name, loaded with dlopen, and its entry points found by name.
#pragma once

#include <QString>

namespace kovaconf::platform {

// Loads the library at a Windows-shaped path, found as Windows finds files, and keeps it
// loaded for the life of the process, as Windows keeps a DLL a program has called into.
// Throws KovaError (48, file not loaded) with the loader's reason in Italian.
void* loadLibrary(const QString& windowsPath);

// The entry point `name` of a loaded library. Throws KovaError (453, entry point not
// found) with the loader's reason in Italian.
void* entryPoint(void* library, const char* name);

} // namespace kovaconf::platform
