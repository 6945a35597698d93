// The real dialog behind the control: frmConfigura, in the host's QApplication or in one
// the control creates for it.
#pragma once

#include "control/ConfiguraDialog.h"

#include <memory>

namespace kovaconf::control {

// Creates the thread's frmConfigura; throws ControlError when widgets cannot be shown
// on the calling thread.
std::unique_ptr<ConfiguraDialog> createFrmConfigura();

} // namespace kovaconf::control
