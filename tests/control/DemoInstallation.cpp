/*
 * Builds the demo prefix in the platform's default root unless a directory already exists there.
 */
#include "DemoInstallation.h"

#include "demo/DemoPrefix.h"
#include "platform/Prefix.h"

#include <QDir>

namespace kovaconf::testing {

void installDemoInDefaultPrefix() {
    const QString root = platform::Prefix::defaultRoot();
    if (!QDir(root).exists())
        demo::buildDemoPrefix(root);
}

} // namespace kovaconf::testing
