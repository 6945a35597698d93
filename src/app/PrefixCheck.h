// The prefix a command works on must exist: only `demo` creates one, so that a mistyped
// --prefix never becomes a new, empty machine that a command then reads or writes. The
// interactive `show` explains a missing prefix in its own dialog.
#pragma once

#include <QString>

namespace kovaconf::app {

// True when the prefix exists; otherwise prints the message on standard error. Commands ask
// after checking their arguments, so that a misuse is reported as such.
bool requireExistingPrefix();

} // namespace kovaconf::app
