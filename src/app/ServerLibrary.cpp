/*
 * Finds and loads libKovaConf.so. serverLibraryPath takes the first usable of four candidates. The
 * constructor dlopens that path and resolves the five exports, throwing KovaError with
 * ErrorLoadingLibrary when loading or any lookup fails. The destructor closes the handle only when
 * DllCanUnloadNow answers S_OK.
 */
#include "ServerLibrary.h"

#include "platform/ErrorReasons.h"
#include "platform/KovaError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace kovaconf::app {

namespace {

// The run-time error of a library that cannot be loaded.
constexpr int ErrorLoadingLibrary = 48;

QString lastLoaderError() {
    // dlerror can return null when no error is recorded; loaderReason then gets an empty string.
    const char* text = dlerror();
    return platform::loaderReason(text ? QString::fromLocal8Bit(text) : QString());
}

} // namespace

QString serverLibraryPath() {
    // A set variable wins without any existence check; a wrong path fails later in dlopen with its
    // reason.
    const QString fromEnvironment = qEnvironmentVariable("KOVACONF_LIBRARY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/libKovaConf.so");
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    const QString installed = QCoreApplication::applicationDirPath() + u'/' +
                              QString::fromUtf8(KOVACONF_INSTALLED_LIBRARY);
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).absoluteFilePath();
    // The last resort is returned without checking that it exists.
    return QString::fromUtf8(KOVACONF_BUILD_LIBRARY);
}

ServerLibrary::ServerLibrary(const QString& path)
    : m_path(path)
    , m_handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
    if (!m_handle) {
        throw KovaError(ErrorLoadingLibrary,
                        QStringLiteral("Impossibile caricare la libreria del controllo: ") +
                            lastLoaderError());
    }
    m_entryPoints.getClassObject =
        reinterpret_cast<control::DllGetClassObjectFunction>(symbol("DllGetClassObject"));
    m_entryPoints.canUnloadNow =
        reinterpret_cast<control::DllCanUnloadNowFunction>(symbol("DllCanUnloadNow"));
    m_entryPoints.registerServer =
        reinterpret_cast<control::DllRegisterServerFunction>(symbol("DllRegisterServer"));
    m_entryPoints.unregisterServer =
        reinterpret_cast<control::DllUnregisterServerFunction>(symbol("DllUnregisterServer"));
    m_entryPoints.lastError =
        reinterpret_cast<control::KovaConfLastErrorFunction>(symbol("KovaConfLastError"));
}

ServerLibrary::~ServerLibrary() {
    // A library that refuses to unload stays mapped for the rest of the process.
    if (m_entryPoints.canUnloadNow() == control::S_OK)
        dlclose(m_handle);
}

void* ServerLibrary::symbol(const char* name) const {
    void* address = dlsym(m_handle, name);
    // The handle is closed here before throwing, because a throwing constructor never runs the
    // destructor that would close it.
    if (!address) {
        const QString text = QStringLiteral("La libreria ") + m_path +
                             QStringLiteral(" non esporta ") + QString::fromLatin1(name);
        dlclose(m_handle);
        throw KovaError(ErrorLoadingLibrary, text);
    }
    return address;
}

} // namespace kovaconf::app
