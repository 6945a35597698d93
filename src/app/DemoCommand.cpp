/*
 * Checks that exactly one non-empty directory is given, builds the demo prefix there and prints
 * how to open it. A KovaError from the build becomes an error message and a failing exit code.
 */
#include "DemoCommand.h"

#include "Terminal.h"
#include "Usage.h"
#include "demo/DemoPrefix.h"
#include "platform/KovaError.h"

#include <QDir>

namespace kovaconf::app {

int runDemo(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return commandMisuse("demo", QStringLiteral("Manca la directory dell'installazione "
                                                    "dimostrativa."));
    if (arguments.size() > 1)
        return commandMisuse("demo", QStringLiteral("Argomento in più: ") + arguments.at(1));
    // Made absolute so the printed `show` command works from any working directory.
    const QString directory = QDir(arguments.first()).absolutePath();
    try {
        demo::buildDemoPrefix(directory);
    } catch (const KovaError& error) {
        printError(error.text());
        return ExitFailure;
    }
    printLine(QStringLiteral("Installazione dimostrativa creata in ") + directory);
    printLine(QStringLiteral("Per aprire la configurazione: kovaconf --prefix ") + directory +
              QStringLiteral(" show"));
    return ExitSuccess;
}

} // namespace kovaconf::app
