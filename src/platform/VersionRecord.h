// The Windows version record and the version checks, answered from the stand-in facts
// of the prefix (section [version] of <prefix>/kovaconf.ini). Without facts the machine
// is a single-user Windows XP workstation, so terminal-server logic stays off.
#pragma once

#include <cstdint>

namespace kovaconf::platform {

inline constexpr std::uint32_t OSVERSIONINFO_SIZE = 148;
inline constexpr std::uint32_t OSVERSIONINFOEX_SIZE = 156;

inline constexpr std::uint8_t VER_NT_WORKSTATION = 1;
inline constexpr std::uint8_t VER_NT_DOMAIN_CONTROLLER = 2;
inline constexpr std::uint8_t VER_NT_SERVER = 3;

inline constexpr std::uint16_t VER_SUITE_TERMINAL = 0x10;
inline constexpr std::uint16_t VER_SUITE_SINGLEUSERTS = 0x100;

inline constexpr std::uint32_t VER_SUITENAME = 0x40;
inline constexpr std::uint8_t VER_AND = 6;

struct OsVersionInfoEx {
    std::uint32_t dwOSVersionInfoSize = 0;
    std::uint32_t dwMajorVersion = 0;
    std::uint32_t dwMinorVersion = 0;
    std::uint32_t dwBuildNumber = 0;
    std::uint32_t dwPlatformId = 0;
    char szCSDVersion[128] = {};
    std::uint16_t wServicePackMajor = 0;
    std::uint16_t wServicePackMinor = 0;
    std::uint16_t wSuiteMask = 0;
    std::uint8_t wProductType = 0;
    std::uint8_t wReserved = 0;
};

// Fills the record as GetVersionExA does: the short form (148) fills the fields up to
// szCSDVersion, the extended form (156) all of them; any other size fails (false).
bool getVersionEx(OsVersionInfoEx* info);

// VerSetConditionMask / VerifyVersionInfoA, for the checks the component makes
// (the suite mask with VER_AND or VER_OR, the version numbers, the product type). Each
// requested field is compared on its own; a field without a condition fails the check.
std::uint64_t verSetConditionMask(std::uint64_t conditionMask, std::uint32_t typeMask,
                                  std::uint8_t condition);
bool verifyVersionInfo(const OsVersionInfoEx& info, std::uint32_t typeMask,
                       std::uint64_t conditionMask);

} // namespace kovaconf::platform
