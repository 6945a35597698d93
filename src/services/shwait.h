// shwait: runs a program from a command line and waits for its end while the caller's
// windows stay live (the printer wizard waits so on the Add Printer wizard).
#pragma once

#include <QString>

namespace kovaconf::services {

// Starts the command line's program hidden, with the caller's environment and current
// directory, and returns when it has ended. A line that cannot be started returns at
// once, reporting nothing.
void EsegueEAttende(const QString& commandLine);

} // namespace kovaconf::services
