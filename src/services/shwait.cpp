/*
 * Turns the command line into a native command and runs it, waiting for its end, only when that
 * conversion succeeds.
 */
#include "shwait.h"

#include "platform/NativeCommand.h"
#include "platform/ProcessLaunch.h"

namespace kovaconf::services {

void EsegueEAttende(const QString& commandLine) {
    const std::optional<platform::NativeCommand> command = platform::nativeCommand(commandLine);
    if (command)
        platform::runAndWait(*command);
}

} // namespace kovaconf::services
