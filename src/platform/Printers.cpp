#include "Printers.h"

#include "PrefixSettings.h"

#include <cups/cups.h>

namespace kovaconf::platform {

namespace {

const QString fixedListKey = QStringLiteral("printers/names");

QStringList cupsQueues() {
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // An instance is a set of saved options of a queue, not a printer of its own.
        if (destinations[i].instance == nullptr)
            names.append(QString::fromUtf8(destinations[i].name));
    }
    cupsFreeDests(count, destinations);
    return names;
}

} // namespace

QStringList installedPrinters() {
    if (PrefixSettings::contains(fixedListKey))
        return PrefixSettings::stringListValue(fixedListKey);
    return cupsQueues();
}

} // namespace kovaconf::platform
