/*
 * Reads the version record on each call and reduces it to one of four family names, which
 * driverDirectory maps to a subfolder of the home directory.
 */
#include "PrinterDriverDirectory.h"

#include "platform/VersionRecord.h"

namespace kovaconf::wizard {

namespace {

constexpr std::uint32_t windows95Family = 1;
constexpr std::uint32_t windowsMeMinor = 90;
constexpr std::uint32_t windows2000Major = 5;

} // namespace

QString operatingSystemFamily() {
    platform::OsVersionInfoEx version;
    // The size field is filled in before the query, as the version call expects of its caller.
    version.dwOSVersionInfoSize = platform::OSVERSIONINFO_SIZE;
    platform::getVersionEx(&version);
    if (version.dwPlatformId == windows95Family)
        return version.dwMinorVersion == windowsMeMinor ? QStringLiteral("WINME")
                                                        : QStringLiteral("WIN9598");
    // Any platform other than the 95 family counts as NT: major 5 or above is WINXP2000, below
    // that WINNT40.
    return version.dwMajorVersion >= windows2000Major ? QStringLiteral("WINXP2000")
                                                      : QStringLiteral("WINNT40");
}

QString driverDirectory(const QString& dirHome) {
    const QString family = operatingSystemFamily();
    if (family == u"WINME")
        return dirHome + QStringLiteral("\\HPME");
    if (family == u"WIN9598")
        return dirHome + QStringLiteral("\\HP9598");
    if (family == u"WINXP2000")
        return dirHome + QStringLiteral("\\HPXP2000");
    // WINNT40 and any other family name share this last folder.
    return dirHome + QStringLiteral("\\HPNT40");
}

} // namespace kovaconf::wizard
