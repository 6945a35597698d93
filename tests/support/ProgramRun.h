// Runs the `kovaconf` program as a child process and keeps its exit code and output.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kovaconf::testing {

struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `arguments`, as kUnprivilegedId when `unprivileged` and the tests run
// as root (so that permissions bind); the process ends within a minute or is killed (exit -1).
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      bool unprivileged = false);

} // namespace kovaconf::testing
