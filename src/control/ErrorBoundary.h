// The boundary of the control's binary interface: an error raised inside a call becomes the
// call's failing HRESULT, and its Italian text the calling thread's last error.
#pragma once

#include "control/ComTypes.h"

#include <functional>

namespace kovaconf::control {

// Runs the body; S_OK when it returns. KovaError gives 0x800A0000 + its number,
// ControlError its own HRESULT, anything else E_FAIL (E_OUTOFMEMORY for a failed allocation).
HRESULT callGuarded(const std::function<void()>& body);

// The text of the last guarded call on this thread, in UTF-8; empty after a success.
const char* lastErrorText();

} // namespace kovaconf::control
