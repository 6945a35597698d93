// The `kovaconf` program: a host and a diagnostic tool for the KovaConf component.
#include "Command.h"
#include "Terminal.h"
#include "platform/Prefix.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace {

using kovaconf::app::commands;
using kovaconf::app::printError;
using kovaconf::app::printLine;

void printUsage() {
    printLine(QStringLiteral("uso: kovaconf [--prefix DIR] COMANDO [ARGOMENTI]"));
    for (const auto& command : commands())
        printLine(QStringLiteral("  kovaconf ") + QString::fromUtf8(command.usage));
}

bool isHelpRequest(const QString& argument) {
    return argument == QLatin1String("--help");
}

// Takes the global options off the front of the arguments, leaving --help for the caller;
// false on a bad option.
bool takeGlobalOptions(QStringList& arguments) {
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--")) &&
           !isHelpRequest(arguments.first())) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--prefix") && !arguments.isEmpty()) {
            const QString directory = arguments.takeFirst();
            kovaconf::platform::Prefix::setRoot(directory);
            // A control library loaded later reads the prefix from the environment.
            qputenv("KOVACONF_PREFIX", kovaconf::platform::Prefix::root().toUtf8());
        } else if (option.startsWith(QLatin1String("--prefix="))) {
            kovaconf::platform::Prefix::setRoot(option.mid(9));
            qputenv("KOVACONF_PREFIX", kovaconf::platform::Prefix::root().toUtf8());
        } else {
            printError(QStringLiteral("Opzione sconosciuta: ") + option);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!takeGlobalOptions(arguments))
        return 2;
    if (arguments.isEmpty() || isHelpRequest(arguments.first())) {
        printUsage();
        return arguments.isEmpty() ? 2 : 0;
    }

    const QString name = arguments.takeFirst();
    for (const auto& command : commands()) {
        if (name != QLatin1String(command.name))
            continue;
        std::unique_ptr<QCoreApplication> application;
        if (command.needsWidgets) {
            if (qEnvironmentVariableIsEmpty("DISPLAY") &&
                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            application = std::make_unique<QApplication>(argc, argv);
        } else {
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        return command.run(arguments);
    }
    printError(QStringLiteral("Comando sconosciuto: ") + name);
    printUsage();
    return 2;
}
