// The registry stand-in: HKEY_LOCAL_MACHINE kept in <prefix>/system.reg, a REGEDIT4 (or
// regedit Version 5.00) text file. The functions follow the Windows registry calls the component
// makes: handles, error codes, value types and raw value bytes (strings in Windows-1252 with their
// terminating zero, as the Windows "A" functions deliver them).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kovaconf::platform::registry {

using HKEY = std::uintptr_t;

inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

// Results.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;
inline constexpr long ERROR_BADDB = 1009;
inline constexpr long ERROR_CANTWRITE = 1013;
inline constexpr long ERROR_KEY_DELETED = 1018;

// Access rights (accepted and otherwise ignored by the stand-in).
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

struct RegistryValue {
    std::uint32_t type = REG_NONE;
    QByteArray data; // raw bytes as stored; data.size() is the byte count Windows reports
};

// Opens an existing subkey (names compare without regard to case); an empty subkey
// opens the key itself again.
long regOpenKeyEx(HKEY key, const QString& subKey, std::uint32_t samDesired, HKEY* result);
long regOpenKey(HKEY key, const QString& subKey, HKEY* result);

// Opens the subkey, creating it and its parents as needed.
long regCreateKey(HKEY key, const QString& subKey, HKEY* result);

// The name of subkey number `index`, in case-insensitive alphabetical order;
// ERROR_NO_MORE_ITEMS past the last one.
long regEnumKey(HKEY key, std::uint32_t index, QString* name);

// The type and bytes of a value; an empty name is the key's default value.
// With `maxBytes` >= 0 a value longer than that is refused with ERROR_MORE_DATA
// (its type is still reported in `value`, its data left empty).
long regQueryValueEx(HKEY key, const QString& valueName, RegistryValue* value,
                     qsizetype maxBytes = -1);

// The type and byte count of a value without its data (RegQueryValueExA without a buffer).
long regQueryValueInfo(HKEY key, const QString& valueName, std::uint32_t* type,
                       std::uint32_t* byteCount);

// Writes take effect in the file at once (ERROR_CANTWRITE when it cannot be replaced;
// the registry then stays as the file has it). Names that the file cannot hold (line ends,
// characters outside Windows-1252, a "\" or more than 255 characters in a key name) are
// refused with ERROR_INVALID_PARAMETER.
long regSetValueEx(HKEY key, const QString& valueName, const RegistryValue& value);
long regDeleteValue(HKEY key, const QString& valueName);

// Deletes a subkey with everything below it; an empty subKey empties the key itself.
long regDeleteTree(HKEY key, const QString& subKey);

// Every handle but HKEY_LOCAL_MACHINE is invalid after its close.
long regCloseKey(HKEY key);

// A registry file that cannot be read whole is neither used nor rewritten: every call then
// fails with ERROR_BADDB, and this says why, in Italian, naming the file and the line. The
// empty text when the file is readable (or missing: an empty registry).
QString registryFileError();

// Gathers the writes made while it is open into one replacement of the file: the file is read
// once when the first batch opens and written once by the commit of the last, in the form it
// was read in. A batch dropped without commit leaves the file as it was. Meant for one thread
// at a time, as registration is.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Writes the gathered changes: ERROR_SUCCESS, ERROR_CANTWRITE or ERROR_BADDB.
    long commit();

private:
    bool m_open = true;
};

// Encoders of the value types the component reads and writes. Text becomes Windows-1252
// with "?" for a character that has no byte there, as the ANSI conversion of Windows does.
RegistryValue stringValue(const QString& text, std::uint32_t type = REG_SZ);
RegistryValue multiStringValue(const QStringList& texts);
RegistryValue dwordValue(std::uint32_t number);
RegistryValue binaryValue(const QByteArray& bytes);

// The text of a REG_SZ / REG_EXPAND_SZ value (the first string of a REG_MULTI_SZ), up to
// its first zero; the empty text for other types.
QString valueText(const RegistryValue& value);

// The number of a REG_DWORD value of four bytes.
std::optional<std::uint32_t> valueNumber(const RegistryValue& value);

} // namespace kovaconf::platform::registry
