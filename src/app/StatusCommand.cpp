#include "StatusCommand.h"

#include "Terminal.h"
#include "platform/Prefix.h"
#include "platform/PrefixSettings.h"

#include <QDir>
#include <QFileInfo>

namespace kovaconf::app {

int runStatus(const QStringList& /*arguments*/) {
    const QString root = platform::Prefix::root();
    printLine(QStringLiteral("Prefisso: ") + root);
    if (!QFileInfo(root).isDir()) {
        printLine(QStringLiteral("Il prefisso non esiste ancora."));
        return 0;
    }
    const QStringList entries =
        QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        printLine(QStringLiteral("  ") + entry);
    printLine(QStringLiteral("Impostazioni: ") + platform::PrefixSettings::filePath());
    return 0;
}

} // namespace kovaconf::app
