// The command lines the component runs, written for Windows, and the programs this machine
// runs for them: the Add Printer wizard becomes the desktop's printer set-up program, any
// other line runs its own program with a Windows-shaped path resolved through the prefix.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kovaconf::platform {

struct NativeCommand {
    QString program;
    QStringList arguments;
};

// The line that opens the Add Printer wizard of Windows, and its test (blanks and case
// aside, as the system's command parser reads it).
QString addPrinterCommandLine();
bool isAddPrinterCommandLine(const QString& commandLine);

// The program and arguments for a command line; nullopt when the line names nothing this
// machine can run (an empty line, the Add Printer wizard with no set-up program).
std::optional<NativeCommand> nativeCommand(const QString& commandLine);

} // namespace kovaconf::platform
