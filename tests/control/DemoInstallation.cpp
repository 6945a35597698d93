#include "DemoInstallation.h"

#include "app/demo/DemoPrefix.h"
#include "platform/Prefix.h"

#include <QDir>

namespace kovaconf::testing {

void installDemoInDefaultPrefix() {
    const QString root = platform::Prefix::defaultRoot();
    if (!QDir(root).exists())
        app::demo::buildDemoPrefix(root);
}

} // namespace kovaconf::testing
