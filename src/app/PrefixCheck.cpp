#include "PrefixCheck.h"

#include "Terminal.h"
#include "platform/Prefix.h"

#include <QDir>
#include <QFileInfo>

namespace kovaconf::app {

namespace {

// The Italian message for a prefix that is not an existing directory; empty when it is.
QString missingPrefixMessage() {
    const QString root = QDir::toNativeSeparators(platform::Prefix::root());
    if (QFileInfo(root).isDir())
        return {};
    return QStringLiteral("Il prefisso %1 non esiste. Indicare un prefisso esistente con "
                          "--prefix, oppure crearne uno dimostrativo con: kovaconf demo %1")
        .arg(root);
}

} // namespace

bool requireExistingPrefix() {
    const QString missing = missingPrefixMessage();
    if (missing.isEmpty())
        return true;
    printError(missing);
    return false;
}

} // namespace kovaconf::app
