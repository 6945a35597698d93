// Runs a piece of a test in a forked child process: as another, unprivileged user (so that
// permissions bind even when the tests run as root), or to be killed at a chosen moment.
#pragma once

#include <chrono>
#include <functional>
#include <sys/types.h>

namespace kovaconf::testing {

// The user and group an unprivileged child runs as.
inline constexpr uid_t kUnprivilegedId = 65534;

// True when the process may switch a child to kUnprivilegedId.
bool canDropPrivileges();

// Runs `body` in a child, as kUnprivilegedId when `unprivileged` and the process is root;
// returns the body's result (false when the child did not end normally).
bool runInChild(const std::function<bool()>& body, bool unprivileged);

// Starts `body` in a child, kills it with SIGKILL after `delay` (unless it ended before)
// and waits for it. True when the child was killed before it ended.
bool runAndKill(const std::function<void()>& body, std::chrono::microseconds delay);

} // namespace kovaconf::testing
