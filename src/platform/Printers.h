// The printer collection of the machine: the queues of CUPS in the order CUPS lists them,
// or the fixed list a prefix may hold instead (printers/names of the prefix settings).
#pragma once

#include <QStringList>

namespace kovaconf::platform {

// The names of the installed printers, in the system's order; empty when CUPS cannot be
// reached, as a machine without printers.
QStringList installedPrinters();

} // namespace kovaconf::platform
