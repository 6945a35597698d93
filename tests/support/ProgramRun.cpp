#include "ProgramRun.h"

#include "ChildProcess.h"

#include <QProcess>
#include <unistd.h>

namespace kovaconf::testing {

ProgramRun runProgram(const QString& program, const QStringList& arguments, bool unprivileged) {
    QProcess process;
    if (unprivileged && canDropPrivileges()) {
        process.setChildProcessModifier([] {
            if (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0)
                ::_exit(125);
        });
    }
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace kovaconf::testing
