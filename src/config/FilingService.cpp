/*
 * Reads the filing-service addresses from the prefix settings under the filingService group and
 * falls back to built-in defaults. A setting that is missing, or that is empty after trimming,
 * gives the default.
 */
#include "FilingService.h"

#include "platform/PrefixSettings.h"

namespace kovaconf::config::filingService {

namespace {

QString setting(const QString& key, const QString& defaultValue) {
    const QString value =
        platform::PrefixSettings::value(QStringLiteral("filingService/") + key, defaultValue)
            .trimmed();
    return value.isEmpty() ? defaultValue : value;
}

} // namespace

QString legacyAddress() {
    // The result is lower-cased whether it comes from the settings or from the default.
    return setting(QStringLiteral("legacyAddress"), QStringLiteral("webtelemaco.infocamere.it"))
        .toLower();
}

QString address() {
    return setting(QStringLiteral("address"), QStringLiteral("https://webtelemaco.infocamere.it"));
}

QString pdfaPage() {
    // Only the host can be set; the scheme and the page's path and query are fixed.
    return QStringLiteral("https://") +
           setting(QStringLiteral("pdfaHost"), QStringLiteral("webtelemaco.infocamere.it")) +
           QStringLiteral("/aqua/aquasrvlt?nwxurl=/ptel/strumenti.naw");
}

} // namespace kovaconf::config::filingService
