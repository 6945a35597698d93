// The edition queries of clsElabFileIni: which Windows edition runs, whether it runs
// terminal services for several users, and the registry value reader they use.
#include "clsElabFileIni.h"
#include "platform/Windows1252.h"

namespace kovaconf::config {

namespace reg = platform::registry;

namespace {

// At most this many bytes of a number value are combined: bytes past the fourth are ignored and
// missing ones count as zero.
constexpr std::uint16_t wholeByteCount = 4;

// The text of a string value: its bytes without the final NUL (inner NULs stay).
QString stringValueText(const QByteArray& data) {
    // The last byte is dropped as the terminator, and the count is clamped so empty data gives
    // empty text: the six bytes A B NUL C NUL NUL give A B NUL C NUL, so a multi-string keeps its
    // inner separators.
    return platform::fromWindows1252(
        QByteArrayView(data).first(qMax<qsizetype>(data.size() - 1, 0)));
}

// A 32-bit number as the component's Long holds it (little-endian, signed).
qint32 numberValue(const QByteArray& data) {
    // Byte i is shifted left by 8·i, so the bytes 01 00 00 80 give 0x80000001, which the final
    // cast reads as -2147483647.
    quint32 number = 0;
    for (qsizetype i = 0; i < qMin<qsizetype>(data.size(), wholeByteCount); ++i)
        number |= static_cast<quint32>(static_cast<unsigned char>(data.at(i))) << (8 * i);
    return static_cast<qint32>(number);
}

} // namespace

// Asks afresh on every call with the basic record size, and tests only for version 4.0, whatever
// the product type.
bool clsElabFileIni::IsWinNt40() const {
    platform::OsVersionInfoEx record;
    record.dwOSVersionInfoSize = platform::OSVERSIONINFO_SIZE;
    platform::getVersionEx(&record);
    return record.dwMajorVersion == 4 && record.dwMinorVersion == 0;
}

// Uses the kept extended record, so the product type is known; a failed query makes the answer
// false.
bool clsElabFileIni::IsWin2000Server() {
    const RememberedVersion& kept = remember(m_versione2000, platform::OSVERSIONINFOEX_SIZE);
    const auto& record = kept.record;
    return kept.filled && record.dwMajorVersion == 5 && record.dwMinorVersion == 0 &&
           (record.wProductType == platform::VER_NT_SERVER ||
            record.wProductType == platform::VER_NT_DOMAIN_CONTROLLER);
}

// The kept record here has the basic size, and neither the query's success nor the product type is
// tested: any edition reporting version 5.2 counts.
bool clsElabFileIni::IsWin2003Server() {
    const auto& record = remember(m_versione2003, platform::OSVERSIONINFO_SIZE).record;
    return record.dwMajorVersion == 5 && record.dwMinorVersion == 2;
}

// Any product type except workstation counts with version 6.0 or 6.1, but only when the kept query
// succeeded.
bool clsElabFileIni::IsWin2008Server() {
    const RememberedVersion& kept = remember(m_versione2008, platform::OSVERSIONINFOEX_SIZE);
    const auto& record = kept.record;
    return kept.filled && record.wProductType != platform::VER_NT_WORKSTATION &&
           record.dwMajorVersion == 6 && (record.dwMinorVersion == 0 || record.dwMinorVersion == 1);
}

// NT 4.0 is recognised from the ProductSuite registry value rather than the suite mask; its
// strings stay joined by NULs, so the search covers every one of them.
bool clsElabFileIni::IsWinNT40TS() const {
    if (!IsWinNt40())
        return false;
    QVariant suite;
    return QueryValue(reg::HKEY_LOCAL_MACHINE,
                      QStringLiteral("System\\CurrentControlSet\\Control\\ProductOptions"),
                      QStringLiteral("ProductSuite"), suite) &&
           suite.toString().contains(QStringLiteral("Terminal Server"), Qt::CaseInsensitive);
}

bool clsElabFileIni::IsWin2000TS() {
    return IsWin2000Server() && suiteMatches(platform::VER_SUITE_TERMINAL);
}

// Unlike the 2000 test, a system that also reports the single-user terminal suite does not count.
bool clsElabFileIni::IsWin2003TS() {
    return IsWin2003Server() && suiteMatches(platform::VER_SUITE_TERMINAL) &&
           !suiteMatches(platform::VER_SUITE_SINGLEUSERTS);
}

bool clsElabFileIni::IsWin2008TS() {
    return IsWin2008Server() && suiteMatches(platform::VER_SUITE_TERMINAL) &&
           !suiteMatches(platform::VER_SUITE_SINGLEUSERTS);
}

// The record is cleared and queried only while its platform id is still 0; once a query has set
// it, later calls return the kept record without asking again.
const clsElabFileIni::RememberedVersion& clsElabFileIni::remember(RememberedVersion& kept,
                                                                  std::uint32_t size) {
    if (kept.record.dwPlatformId == 0) {
        kept.record = {};
        kept.record.dwOSVersionInfoSize = size;
        kept.filled = platform::getVersionEx(&kept.record);
    }
    return kept;
}

// Only the suite mask is compared, with AND: the answer is true when the running system has every
// bit given in suite.
bool clsElabFileIni::suiteMatches(std::uint16_t suite) {
    platform::OsVersionInfoEx record;
    record.dwOSVersionInfoSize = platform::OSVERSIONINFOEX_SIZE;
    record.wSuiteMask = suite;
    const std::uint64_t condition =
        platform::verSetConditionMask(0, platform::VER_SUITENAME, platform::VER_AND);
    return platform::verifyVersionInfo(record, platform::VER_SUITENAME, condition);
}

// The key is opened for querying only and is closed before returning, whatever the read gave; any
// nonzero code becomes false.
bool clsElabFileIni::QueryValue(reg::HKEY lPredefinedKey, const QString& sKeyName,
                                const QString& sValueName, QVariant& rValue) const {
    reg::HKEY key = 0;
    if (reg::regOpenKeyEx(lPredefinedKey, sKeyName, reg::KEY_QUERY_VALUE, &key) !=
        reg::ERROR_SUCCESS)
        return false;
    const long result = QueryValueEx(key, sValueName, rValue);
    reg::regCloseKey(key);
    return result == 0;
}

// Strings and multi-strings share one conversion; any other type, such as an expandable string,
// returns -1 and leaves rValue as it was, as a failed read does.
long clsElabFileIni::QueryValueEx(reg::HKEY hKey, const QString& sValueName,
                                  QVariant& rValue) const {
    reg::RegistryValue value;
    const long result = reg::regQueryValueEx(hKey, sValueName, &value);
    if (result != reg::ERROR_SUCCESS)
        return result;
    switch (value.type) {
    case reg::REG_SZ:
    case reg::REG_MULTI_SZ:
        rValue = stringValueText(value.data);
        return result;
    case reg::REG_DWORD:
        rValue = numberValue(value.data);
        return result;
    default:
        return -1;
    }
}

} // namespace kovaconf::config
