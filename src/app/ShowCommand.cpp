#include "ShowCommand.h"

#include "ControlHost.h"
#include "Terminal.h"
#include "platform/KovaError.h"

namespace kovaconf::app {

std::optional<ShowOptions> parseShowOptions(const QStringList& arguments, QString* error) {
    ShowOptions options;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--tm")) {
            options.modoTM = true;
        } else {
            *error = QStringLiteral("Argomento sconosciuto: ") + argument;
            return std::nullopt;
        }
    }
    return options;
}

int showThrough(const ServerEntryPoints& server, const ShowOptions& options) {
    const CallOutcome outcome = callConfigura(server, options.modoTM);
    if (outcome.errorText.isEmpty())
        return 0;
    printError(outcome.errorText);
    return 1;
}

int runShow(const QStringList& arguments) {
    QString error;
    const std::optional<ShowOptions> options = parseShowOptions(arguments, &error);
    if (!options) {
        printError(error);
        printError(QStringLiteral("uso: kovaconf show [--tm]"));
        return 2;
    }
    try {
        const ServerLibrary library(serverLibraryPath());
        return showThrough(library.entryPoints(), *options);
    } catch (const KovaError& failure) {
        printError(failure.text());
        return 1;
    }
}

} // namespace kovaconf::app
