#include "SystemLibrary.h"

#include "ErrorReasons.h"
#include "KovaError.h"
#include "WindowsPath.h"

#include <QFile>
#include <dlfcn.h>

namespace kovaconf::platform {

namespace {

// The run-time errors of a library that cannot be loaded and of a missing entry point.
constexpr int ErrorLoadingLibrary = 48;
constexpr int EntryPointNotFound = 453;

QString lastLoaderError() {
    const char* text = dlerror();
    return loaderReason(text ? QString::fromLocal8Bit(text) : QString());
}

} // namespace

void* loadLibrary(const QString& windowsPath) {
    const QByteArray native = QFile::encodeName(toNativePath(windowsPath));
    void* library = dlopen(native.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw KovaError(ErrorLoadingLibrary, lastLoaderError());
    return library;
}

void* entryPoint(void* library, const char* name) {
    dlerror();
    void* address = dlsym(library, name);
    if (!address)
        throw KovaError(EntryPointNotFound, lastLoaderError());
    return address;
}

} // namespace kovaconf::platform
