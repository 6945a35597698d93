/*
 * Runs a program through QProcess and applies the limits inside the child, between fork and exec.
 * These are a file-size limit and, when the tests run as root, a switch to kUnprivilegedId. It
 * waits up to a minute and kills a program that runs longer. It returns the exit code, or −1 after
 * a crash or timeout, together with all standard output and error.
 */
#include "ProgramRun.h"

#include "ChildProcess.h"

#include <QProcess>
#include <sys/resource.h>
#include <unistd.h>

namespace kovaconf::testing {

ProgramRun runProgram(const QString& program, const QStringList& arguments, ProgramLimits limits) {
    QProcess process;
    // Decided in the parent, so the child only acts on the result.
    const bool dropPrivileges = limits.unprivileged && canDropPrivileges();
    // The modifier runs in the child just before exec, so the limits bind only the program, not
    // the tests.
    process.setChildProcessModifier([dropPrivileges, limits] {
        if (limits.fileSizeLimit > 0) {
            // Soft and hard limits are equal, so the program cannot raise its own limit.
            const rlimit limit{static_cast<rlim_t>(limits.fileSizeLimit),
                               static_cast<rlim_t>(limits.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Exit 125 on a failed switch, so the run reports 125 instead of going on with root
        // rights.
        if (dropPrivileges && (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0))
            ::_exit(125);
    });
    process.start(program, arguments);
    // waitForFinished also returns false when the process never started, so a program that cannot
    // start also yields −1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace kovaconf::testing
