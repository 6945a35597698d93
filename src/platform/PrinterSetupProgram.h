// This desktop's printer set-up program, which stands in for the Add Printer wizard of
// Windows: the command of printers/addPrinterCommand in the prefix settings, else Debian's
// system-config-printer when it is installed.
#pragma once

#include "NativeCommand.h"

#include <QString>
#include <optional>

namespace kovaconf::platform {

struct PrinterSetupProgram {
    // The program to run; nullopt when there is none.
    std::optional<NativeCommand> command;
    // Without a program: what the user has to install or set, in Italian.
    QString missingText;
};

PrinterSetupProgram printerSetupProgram();

} // namespace kovaconf::platform
