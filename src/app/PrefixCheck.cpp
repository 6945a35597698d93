/*
 * An empty missingReason means the prefix exists; any other text is printed on standard error and
 * the check fails.
 */
#include "PrefixCheck.h"

#include "Terminal.h"
#include "platform/Prefix.h"

namespace kovaconf::app {

bool requireExistingPrefix() {
    const QString missing = platform::Prefix::missingReason();
    if (missing.isEmpty())
        return true;
    printError(missing);
    return false;
}

} // namespace kovaconf::app
