// Runs the import of a Jet file in a child process. libmdb trusts the file it reads: on a
// damaged one it may print diagnostics (for ever), loop or crash, and none of it may reach the
// user's terminal or take the program down. The child's progress comes back through a pipe;
// anything libmdb prints fails the import, quoted in the error.
#pragma once

#include "JetImport.h"

#include <QList>
#include <QString>
#include <atomic>

namespace kovaconf::database::jet {

// The tables copied, with the row counts of their Jet definitions. Throws KovaError with the
// child's error, when libmdb printed anything, or when the child was stopped (by `cancel`, which a
// signal handler may set, by a crash, or after two minutes without a word).
QList<TableCount> importInChild(const QString& jetPath, const QString& sqlitePath,
                                ImportObserver& observer, const std::atomic<bool>* cancel);

} // namespace kovaconf::database::jet
