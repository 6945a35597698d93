#include "ProgramCommands.h"

#include "Terminal.h"
#include "config/SharedIni.h"
#include "services/Modinfo.h"

namespace kovaconf::app {

int runVersion(const QStringList& arguments) {
    if (arguments.size() != 1) {
        printError(QStringLiteral("uso: kovaconf version FILE"));
        return 2;
    }
    printLine(services::LeggeVersioneFile(arguments.first()));
    return 0;
}

int runWhich(const QStringList& arguments) {
    if (arguments.size() != 1) {
        printError(QStringLiteral("uso: kovaconf which EXE"));
        return 2;
    }
    config::sharedIni().LeggeFileIni();
    printLine(services::CercaProgramma(arguments.first()));
    return 0;
}

} // namespace kovaconf::app
