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

struct ProgramLimits {
    // Runs as kUnprivilegedId when the tests run as root, so that permissions bind.
    bool unprivileged = false;
    // The largest file the program may write (RLIMIT_FSIZE), as on a full disk; 0 for none.
    long fileSizeLimit = 0;
};

// Runs `program` with `arguments` under `limits`; the process ends within a minute or is
// killed (exit -1).
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      ProgramLimits limits = {});

} // namespace kovaconf::testing
