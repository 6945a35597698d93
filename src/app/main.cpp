// The `kovaconf` program: a host and a diagnostic tool for the KovaConf component.
#include "Command.h"
#include "ShowCommand.h"
#include "Usage.h"
#include "platform/Prefix.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <memory>
#include <optional>

namespace {

using kovaconf::app::Command;
using kovaconf::app::commands;
using kovaconf::app::misuse;

bool isHelpOption(const QString& argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

void usePrefix(const QString& directory) {
    kovaconf::platform::Prefix::setRoot(directory);
    // A control library loaded later reads the prefix from the environment.
    qputenv("KOVACONF_PREFIX", kovaconf::platform::Prefix::root().toUtf8());
}

// Takes the global options off the front of the arguments; the error, when one is wrong.
std::optional<QString> takeGlobalOptions(QStringList& arguments) {
    while (!arguments.isEmpty() && arguments.first().startsWith(u'-') &&
           !isHelpOption(arguments.first())) {
        const QString option = arguments.takeFirst();
        QString directory;
        if (option == QLatin1String("--prefix") && !arguments.isEmpty())
            directory = arguments.takeFirst();
        else if (option.startsWith(QLatin1String("--prefix=")))
            directory = option.mid(9);
        else if (option != QLatin1String("--prefix"))
            return QStringLiteral("Opzione sconosciuta: ") + option;
        if (directory.isEmpty())
            return QStringLiteral("Manca la directory del prefisso dopo --prefix.");
        usePrefix(directory);
    }
    return std::nullopt;
}

const Command* findCommand(const QString& name) {
    for (const Command& command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

std::unique_ptr<QCoreApplication> makeApplication(const Command& command, int& argc, char* argv[]) {
    if (!command.needsWidgets)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        kovaconf::app::setNoDisplay(true);
    }
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    // A file-size limit (or a full quota) must fail the write that reaches it, with its
    // reason, instead of killing the program half way through.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<QString> error = takeGlobalOptions(arguments))
        return misuse(*error);
    if (arguments.isEmpty())
        return misuse(QStringLiteral("Manca il comando."));
    // "--help" before the command or as its first argument asks for the usage.
    if (isHelpOption(arguments.first()) || (arguments.size() > 1 && isHelpOption(arguments.at(1))))
        return kovaconf::app::runHelp({});

    const QString name = arguments.takeFirst();
    const Command* command = findCommand(name);
    if (!command)
        return misuse(QStringLiteral("Comando sconosciuto: ") + name);
    const std::unique_ptr<QCoreApplication> application = makeApplication(*command, argc, argv);
    return command->run(arguments);
}
