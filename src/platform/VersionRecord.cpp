/*
 * Answers version queries from a record built from the [version] settings of the prefix, with each
 * field falling back to a fixed default when its setting is absent or not a number. getVersionEx
 * copies that record into the caller's structure according to its declared size.
 * verSetConditionMask packs a 3-bit condition per field into a 64-bit mask, and verifyVersionInfo
 * unpacks it and compares each requested field of the machine against the caller's. machineRecord
 * runs on every query, so the settings are read afresh each time.
 */
#include "VersionRecord.h"

#include "PrefixSettings.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kovaconf::platform {

namespace {

// These are the condition codes held in the 3-bit fields of the mask; 0 means no condition, and 6
// is VER_AND from the header.
constexpr std::uint8_t VER_EQUAL = 1;
constexpr std::uint8_t VER_GREATER = 2;
constexpr std::uint8_t VER_GREATER_EQUAL = 3;
constexpr std::uint8_t VER_LESS = 4;
constexpr std::uint8_t VER_LESS_EQUAL = 5;
constexpr std::uint8_t VER_OR = 7;

// A number of [version]; decimal or 0x-prefixed hexadecimal.
std::uint32_t fact(const char* key, std::uint32_t defaultValue) {
    const QString text =
        PrefixSettings::value(QStringLiteral("version/") + QLatin1String(key), QString());
    bool ok = false;
    // Base 0 follows the C convention, so '0x10' reads as 16; an empty or unparsable setting gives
    // the default.
    const std::uint32_t number = text.trimmed().toUInt(&ok, 0);
    return ok ? number : defaultValue;
}

// The record of the stand-in machine, every field filled.
OsVersionInfoEx machineRecord() {
    OsVersionInfoEx record;
    record.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    record.dwPlatformId = fact("platformId", 2);
    record.dwMajorVersion = fact("major", 5);
    record.dwMinorVersion = fact("minor", 1);
    record.dwBuildNumber = fact("build", 2600);
    record.wServicePackMajor = static_cast<std::uint16_t>(fact("servicePackMajor", 3));
    record.wServicePackMinor = static_cast<std::uint16_t>(fact("servicePackMinor", 0));
    record.wSuiteMask = static_cast<std::uint16_t>(fact("suiteMask", VER_SUITE_SINGLEUSERTS));
    record.wProductType = static_cast<std::uint8_t>(fact("productType", VER_NT_WORKSTATION));
    const QByteArray csd = toWindows1252Lossy(PrefixSettings::value(
        QStringLiteral("version/csdVersion"), QStringLiteral("Service Pack 3")));
    // At most 127 bytes are copied. The array starts zeroed, so the text keeps a terminating zero
    // even when the setting is longer.
    std::memcpy(record.szCSDVersion, csd.constData(),
                std::min<std::size_t>(csd.size(), sizeof record.szCSDVersion - 1));
    return record;
}

// Only codes 1 to 5 compare; any other code, including 0 for a field never given a condition,
// fails.
bool compareNumber(std::uint32_t actual, std::uint32_t wanted, std::uint8_t condition) {
    switch (condition) {
    case VER_EQUAL:
        return actual == wanted;
    case VER_GREATER:
        return actual > wanted;
    case VER_GREATER_EQUAL:
        return actual >= wanted;
    case VER_LESS:
        return actual < wanted;
    case VER_LESS_EQUAL:
        return actual <= wanted;
    default:
        return false;
    }
}

// VER_AND needs every wanted bit to be set and VER_OR needs any one: a machine mask of 0x100
// against a wanted 0x110 fails with VER_AND and passes with VER_OR.
bool compareSuite(std::uint16_t actual, std::uint16_t wanted, std::uint8_t condition) {
    if (condition == VER_AND)
        return (actual & wanted) == wanted;
    if (condition == VER_OR)
        return (actual & wanted) != 0;
    return false;
}

} // namespace

bool getVersionEx(OsVersionInfoEx* info) {
    if (!info || (info->dwOSVersionInfoSize != OSVERSIONINFO_SIZE &&
                  info->dwOSVersionInfoSize != OSVERSIONINFOEX_SIZE))
        return false;
    const OsVersionInfoEx record = machineRecord();
    info->dwMajorVersion = record.dwMajorVersion;
    info->dwMinorVersion = record.dwMinorVersion;
    info->dwBuildNumber = record.dwBuildNumber;
    info->dwPlatformId = record.dwPlatformId;
    std::memcpy(info->szCSDVersion, record.szCSDVersion, sizeof info->szCSDVersion);
    // The extended fields lie beyond the short 148-byte form, so they are written only for the
    // 156-byte form.
    if (info->dwOSVersionInfoSize == OSVERSIONINFOEX_SIZE) {
        info->wServicePackMajor = record.wServicePackMajor;
        info->wServicePackMinor = record.wServicePackMinor;
        info->wSuiteMask = record.wSuiteMask;
        info->wProductType = record.wProductType;
        info->wReserved = 0;
    }
    return true;
}

std::uint64_t verSetConditionMask(std::uint64_t conditionMask, std::uint32_t typeMask,
                                  std::uint8_t condition) {
    for (int index = 0; index < 8; ++index) {
        // Field i owns bits 3i to 3i+2. Example: typeMask 0x2 with condition 3 clears bits 3 to 5
        // and sets them to 3, giving 0x18.
        if (typeMask & (1u << index)) {
            conditionMask &= ~(std::uint64_t{0x7} << (3 * index));
            conditionMask |= std::uint64_t{condition & 0x7u} << (3 * index);
        }
    }
    return conditionMask;
}

bool verifyVersionInfo(const OsVersionInfoEx& info, std::uint32_t typeMask,
                       std::uint64_t conditionMask) {
    // An empty type mask, or any bit above the eight known fields, fails the whole check.
    if (typeMask == 0 || (typeMask & ~0xFFu) != 0)
        return false;
    const OsVersionInfoEx machine = machineRecord();
    // The fields in the order of the type bits and of their 3-bit conditions in the mask.
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 8> fields = {{
        {machine.dwMinorVersion, info.dwMinorVersion},
        {machine.dwMajorVersion, info.dwMajorVersion},
        {machine.dwBuildNumber, info.dwBuildNumber},
        {machine.dwPlatformId, info.dwPlatformId},
        {machine.wServicePackMinor, info.wServicePackMinor},
        {machine.wServicePackMajor, info.wServicePackMajor},
        {machine.wSuiteMask, info.wSuiteMask},
        {machine.wProductType, info.wProductType},
    }};
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const std::uint32_t bit = 1u << index;
        if (!(typeMask & bit))
            continue;
        // Each field is compared on its own, with the machine value on the left: with the default
        // 5.1, asking for major >= 6 fails at once, while major >= 5 and minor >= 1 each pass.
        const auto condition = static_cast<std::uint8_t>((conditionMask >> (3 * index)) & 0x7);
        const auto& [actual, wanted] = fields[index];
        // Only bit 0x40, the suite mask, is a set of flags; the other seven fields are numbers.
        const bool matches = bit == VER_SUITENAME
                                 ? compareSuite(static_cast<std::uint16_t>(actual),
                                                static_cast<std::uint16_t>(wanted), condition)
                                 : compareNumber(actual, wanted, condition);
        if (!matches)
            return false;
    }
    return true;
}

} // namespace kovaconf::platform
