/*
 * Reads the two database settings from the prefix settings by key. The busy timeout is read as an
 * integer in milliseconds.
 */
#include "DatabaseSettings.h"

#include "platform/PrefixSettings.h"

namespace kovaconf::database {

QString databasePassword() {
    return platform::PrefixSettings::value(QStringLiteral("database/password"),
                                           QStringLiteral("tramoli"));
}

int busyTimeoutMilliseconds() {
    return platform::PrefixSettings::intValue(QStringLiteral("database/busyTimeout"), 5000);
}

} // namespace kovaconf::database
