// Launching a program and waiting for its end without blocking the caller's thread: the
// thread's event loop runs while the program runs, so the caller's windows stay live.
#pragma once

#include "NativeCommand.h"

namespace kovaconf::platform {

// Starts the program with the caller's environment, current directory and standard
// streams, and returns once it has ended. While it runs, the thread's events are
// dispatched; the wait itself takes no processor time (it sleeps on the program's end,
// it does not poll). False, at once, when the program cannot be started.
bool runAndWait(const NativeCommand& command);

} // namespace kovaconf::platform
