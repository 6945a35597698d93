#include "DemoCommand.h"

#include "Terminal.h"
#include "demo/DemoPrefix.h"
#include "platform/KovaError.h"

#include <QDir>

namespace kovaconf::app {

int runDemo(const QStringList& arguments) {
    if (arguments.size() != 1) {
        printError(QStringLiteral("uso: kovaconf demo DIR"));
        return 2;
    }
    const QString directory = QDir(arguments.first()).absolutePath();
    try {
        demo::buildDemoPrefix(directory);
    } catch (const KovaError& error) {
        printError(error.text());
        return 1;
    }
    printLine(QStringLiteral("Installazione dimostrativa creata in ") + directory);
    printLine(QStringLiteral("Per aprire la configurazione: kovaconf --prefix ") + directory +
              QStringLiteral(" show"));
    return 0;
}

} // namespace kovaconf::app
