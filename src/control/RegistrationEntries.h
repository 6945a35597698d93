// The registry entries of the in-process ActiveX control Configura, relative to
// HKEY_LOCAL_MACHINE\Software\Classes: what DllRegisterServer writes and DllUnregisterServer
// removes.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kovaconf::control {

inline constexpr char16_t ClassesKey[] = u"Software\\Classes";

struct RegistrationEntry {
    QString key;
    // An empty name is the key's default value.
    QString valueName;
    // No value: the key alone.
    std::optional<QString> value;
};

// Every entry for the library at `libraryPath`, parents before their subkeys.
std::vector<RegistrationEntry> registrationEntries(const QString& libraryPath);

// The keys whose trees hold every entry above.
QStringList registrationRoots();

// The type library's own key, removed with its last version.
QString typeLibraryKey();

} // namespace kovaconf::control
