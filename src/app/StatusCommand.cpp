/*
 * `status` takes no arguments. On an existing prefix it prints the root, each entry of its top
 * folder sorted by name, and the settings file's path.
 */
#include "StatusCommand.h"

#include "PrefixCheck.h"
#include "Terminal.h"
#include "Usage.h"
#include "platform/Prefix.h"
#include "platform/PrefixSettings.h"

#include <QDir>

namespace kovaconf::app {

int runStatus(const QStringList& arguments) {
    if (!arguments.isEmpty())
        return commandMisuse("status",
                             QStringLiteral("Argomento sconosciuto: ") + arguments.first());
    if (!requireExistingPrefix())
        return ExitFailure;
    const QString root = platform::Prefix::root();
    printLine(QStringLiteral("Prefisso: ") + root);
    const QStringList entries =
        QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        printLine(QStringLiteral("  ") + entry);
    printLine(QStringLiteral("Impostazioni: ") + platform::PrefixSettings::filePath());
    return ExitSuccess;
}

} // namespace kovaconf::app
