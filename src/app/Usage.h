// The usage of the `kovaconf` program, written once: every command and option with what it
// does, and the exit codes; the help prints it and every misuse of the command line ends in it.
#pragma once

#include <QString>
#include <QStringList>

namespace kovaconf::app {

// The exit codes of every command.
enum ExitCode : int {
    ExitSuccess = 0,
    // The command ran and failed; the reason is on standard error.
    ExitFailure = 1,
    // The command line is wrong; what is wrong and the usage are on standard error.
    ExitMisuse = 2,
};

// The whole usage, one line per command ("  kovaconf NAME ARGUMENTS"), its summary on the
// next line.
QString usageText();

// Prints what is wrong with the command line and the whole usage on standard error;
// ExitMisuse.
int misuse(const QString& what);

// The same for the arguments of one command: what is wrong and that command's usage line.
int commandMisuse(const char* commandName, const QString& what);

// `kovaconf help`: the usage on standard output; ExitSuccess.
int runHelp(const QStringList& arguments);

} // namespace kovaconf::app
