/*
 * Implements `show`. runShow parses the options, then takes the first of three paths: pictures
 * when a directory was given, a refusal when no display was found, or the real dialog. The dialog
 * path prepares the prefix, loads the server library and calls Configura through its entry points.
 * noDisplay is file-level state that main sets through setNoDisplay while making the application,
 * before the command runs.
 */
#include "ShowCommand.h"

#include "ControlHost.h"
#include "MissingPrefix.h"
#include "PrefixCheck.h"
#include "Terminal.h"
#include "Usage.h"
#include "dialog/DialogScreenshots.h"
#include "platform/KovaError.h"
#include "platform/Prefix.h"

#include <QDir>

namespace kovaconf::app {

std::optional<ShowOptions> parseShowOptions(const QStringList& arguments, QString* error) {
    ShowOptions options;
    // Options may come in any order; a repeated --screenshot keeps the last directory.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--tm")) {
            options.modoTM = true;
        } else if (argument == QLatin1String("--screenshot")) {
            // The directory must be the next argument and not empty. "--screenshot" at the end is
            // an error, while "--screenshot --tm" takes "--tm" as the directory.
            if (i + 1 == arguments.size() || arguments.at(i + 1).isEmpty()) {
                *error = QStringLiteral("Manca la directory delle immagini dopo ") + argument;
                return std::nullopt;
            }
            // The pre-increment also skips the directory on the next turn of the loop.
            options.screenshotDirectory = arguments.at(++i);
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
        return ExitSuccess;
    printError(outcome.errorText);
    return ExitFailure;
}

int writeScreenshots(const ShowOptions& options) {
    if (!requireExistingPrefix())
        return ExitFailure;
    try {
        const QStringList files = dialog::writeDialogScreenshots(
            options.modoTM, QDir(options.screenshotDirectory).absolutePath());
        for (const QString& file : files)
            printLine(file);
        return ExitSuccess;
    } catch (const KovaError& failure) {
        printError(failure.text());
        return ExitFailure;
    }
}

namespace {

bool noDisplay = false;

// Without a display the dialog could not be answered: the pictures are the way to see it.
int refuseWithoutDisplay() {
    if (!requireExistingPrefix())
        return ExitFailure;
    printError(QStringLiteral("Nessuno schermo disponibile per la finestra di configurazione: "
                              "per le immagini delle pagine usare kovaconf show --screenshot DIR"));
    return ExitFailure;
}

} // namespace

void setNoDisplay(bool value) {
    noDisplay = value;
}

int runShow(const QStringList& arguments) {
    QString error;
    const std::optional<ShowOptions> options = parseShowOptions(arguments, &error);
    if (!options)
        return commandMisuse("show", error);
    // Checked before noDisplay, so pictures are written even when no display was found.
    if (!options->screenshotDirectory.isEmpty())
        return writeScreenshots(*options);
    if (noDisplay)
        return refuseWithoutDisplay();
    // Covers both the dialog closed by the user and a failed demo, which preparePrefixForShowing
    // has already reported in a box; this adds a line on standard error.
    if (!preparePrefixForShowing()) {
        printError(QStringLiteral("Nessuna installazione di QUARO in ") + platform::Prefix::root());
        return ExitFailure;
    }
    try {
        const ServerLibrary library(serverLibraryPath());
        return showThrough(library.entryPoints(), *options);
    } catch (const KovaError& failure) {
        printError(failure.text());
        return ExitFailure;
    }
}

} // namespace kovaconf::app
