/*
 * Forks children for test bodies. runInChild runs a body, optionally after switching to
 * kUnprivilegedId, and turns its bool into an exit status that the parent waits for. runAndKill
 * lets a body run for a set time, then kills it with SIGKILL. Children leave through _exit, so no
 * atexit handlers run in them.
 */
#include "ChildProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kovaconf::testing {

namespace {

void dropPrivileges() {
    if (::geteuid() != 0)
        return;
    // The group is changed before the user, because once setuid gives up root the group can no
    // longer be changed. Exit 125 makes runInChild report false.
    if (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0)
        ::_exit(125);
}

} // namespace

bool canDropPrivileges() {
    return ::geteuid() == 0;
}

bool runInChild(const std::function<bool()>& body, bool unprivileged) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (unprivileged)
            dropPrivileges();
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // A failed fork or a failed wait counts as a failed body.
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runAndKill(const std::function<void()>& body, std::chrono::microseconds delay) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    if (child < 0)
        return false;
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only for a child ended by a signal; a body that finished before the kill exits
    // normally, which gives false.
    return WIFSIGNALED(status);
}

} // namespace kovaconf::testing
