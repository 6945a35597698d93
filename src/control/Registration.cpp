/*
 * Writes and removes the control's registry entries inside one RegistryBatch, so changes reach the
 * registry file only at commit. Every failure throws ControlError with SELFREG_E_CLASS and an
 * Italian reason. That reason comes from registryFileError when the file could not be read;
 * otherwise it names system.reg and the error code.
 */
#include "control/Registration.h"

#include "control/ControlError.h"
#include "control/RegistrationEntries.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace kovaconf::control {

using namespace platform::registry;

namespace {

QString classesPath(const QString& key) {
    return QString::fromUtf16(ClassesKey) + QLatin1Char('\\') + key;
}

[[noreturn]] void failRegistration(const QString& action, long error) {
    const QString unreadable = registryFileError();
    // A non-empty registryFileError takes the place of the numeric error, because it already says
    // why the file could not be read.
    const QString reason = unreadable.isEmpty()
                               ? QStringLiteral("il registro ") +
                                     platform::Prefix::filePath(QStringLiteral("system.reg")) +
                                     QStringLiteral(" non può essere scritto (errore ") +
                                     QString::number(error) + QStringLiteral(").")
                               : unreadable;
    throw ControlError(SELFREG_E_CLASS, QStringLiteral("Impossibile ") + action +
                                            QStringLiteral(" il controllo Configura: ") + reason);
}

long writeEntry(const RegistrationEntry& entry) {
    HKEY key = 0;
    long result = regCreateKey(HKEY_LOCAL_MACHINE, classesPath(entry.key), &key);
    if (result != ERROR_SUCCESS)
        return result;
    // An entry without a value only creates its key, as the Control marker does.
    if (entry.value)
        result = regSetValueEx(key, entry.valueName, stringValue(*entry.value));
    // The key is closed whether or not the value write failed, and the write's result is returned.
    regCloseKey(key);
    return result;
}

long removeTree(const QString& key) {
    const long result = regDeleteTree(HKEY_LOCAL_MACHINE, classesPath(key));
    // A missing tree counts as removed, so unregistering a control that is not registered
    // succeeds.
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

bool hasSubkeys(const QString& key) {
    HKEY handle = 0;
    if (regOpenKey(HKEY_LOCAL_MACHINE, classesPath(key), &handle) != ERROR_SUCCESS)
        return false;
    QString name;
    // Only index 0 is asked for, since one remaining subkey is enough to show that another version
    // is still registered.
    const bool any = regEnumKey(handle, 0, &name) == ERROR_SUCCESS;
    regCloseKey(handle);
    return any;
}

long removeEntries() {
    // Stops at the first root that fails; unregisterServer then skips the commit.
    for (const QString& root : registrationRoots()) {
        const long result = removeTree(root);
        if (result != ERROR_SUCCESS)
            return result;
    }
    // The type library's key goes with its last version.
    if (!hasSubkeys(typeLibraryKey()))
        return removeTree(typeLibraryKey());
    return ERROR_SUCCESS;
}

} // namespace

// The registry file is read once and written once: a registration cut short (a failure, a
// killed process) leaves the file as it was, never a class without its entries.
void registerServer(const QString& libraryPath) {
    RegistryBatch batch;
    for (const RegistrationEntry& entry : registrationEntries(libraryPath)) {
        const long result = writeEntry(entry);
        if (result != ERROR_SUCCESS)
            failRegistration(QStringLiteral("registrare"), result);
    }
    // Commit is reached only when every entry was written, because failRegistration throws before
    // it otherwise.
    if (const long result = batch.commit(); result != ERROR_SUCCESS)
        failRegistration(QStringLiteral("registrare"), result);
}

void unregisterServer() {
    RegistryBatch batch;
    long result = removeEntries();
    if (result == ERROR_SUCCESS)
        result = batch.commit();
    if (result != ERROR_SUCCESS)
        failRegistration(QStringLiteral("rimuovere"), result);
}

QString loadedLibraryPath() {
    Dl_info info{};
    // dladdr on a function of this library gives the path of the loaded shared object; the result
    // is empty when that path cannot be found.
    if (dladdr(reinterpret_cast<void*>(&loadedLibraryPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace kovaconf::control
