/*
 * Implements `version` and `which`. Both accept exactly one non-blank argument, then require the
 * prefix, then ask services for the answer and print it as one line. version maps the three read
 * statuses to exit codes. which loads the shared ini before its search and checks the registry
 * file afterwards, so an unreadable registry fails the command instead of printing an incomplete
 * location.
 */
#include "ProgramCommands.h"

#include "PrefixCheck.h"
#include "Terminal.h"
#include "Usage.h"
#include "config/SharedIni.h"
#include "platform/Registry.h"
#include "services/Modinfo.h"

namespace kovaconf::app {

namespace {

// What is wrong with the one argument a command takes, empty when nothing is.
QString checkOneArgument(const QStringList& arguments, const QString& missing) {
    // A blank argument such as "  " counts as missing, and so does no argument at all.
    if (arguments.isEmpty() || arguments.first().trimmed().isEmpty())
        return missing;
    if (arguments.size() > 1)
        return QStringLiteral("Argomento in più: ") + arguments.at(1);
    return {};
}

} // namespace

int runVersion(const QStringList& arguments) {
    const QString error =
        checkOneArgument(arguments, QStringLiteral("Manca il file di cui leggere la versione."));
    if (!error.isEmpty())
        return commandMisuse("version", error);
    if (!requireExistingPrefix())
        return ExitFailure;
    const services::ProgramFileVersion read = services::readVersionOfFile(arguments.first());
    // Version and NoVersion both succeed, and NoVersion prints an empty line so the output is
    // always one line. Unusable falls through to print the reason and fail.
    switch (read.status) {
    case services::ProgramFileVersion::Status::Version:
        printLine(services::dottedVersion(read.version));
        return ExitSuccess;
    case services::ProgramFileVersion::Status::NoVersion:
        printLine(QString());
        return ExitSuccess;
    case services::ProgramFileVersion::Status::Unusable:
        break;
    }
    printError(read.reason);
    return ExitFailure;
}

int runWhich(const QStringList& arguments) {
    const QString error =
        checkOneArgument(arguments, QStringLiteral("Manca il nome del programma da cercare."));
    if (!error.isEmpty())
        return commandMisuse("which", error);
    if (!requireExistingPrefix())
        return ExitFailure;
    config::sharedIni().LeggeFileIni();
    const QString location = services::CercaProgramma(arguments.first());
    // Entries of a registry file that cannot be read whole would be missed without a word.
    if (const QString unreadable = platform::registry::registryFileError(); !unreadable.isEmpty()) {
        printError(unreadable);
        return ExitFailure;
    }
    printLine(location);
    return ExitSuccess;
}

} // namespace kovaconf::app
