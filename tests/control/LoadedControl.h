// A Configura control made through the class factory of a KovaConf library that the test
// loaded with dlopen, as a host makes it.
#pragma once

#include "control/ComPtr.h"
#include "control/ComTypes.h"

namespace kovaconf::testing {

// Fills `control` (a gtest failure when the library or the factory refuses).
void createControlFromLibrary(void* library, control::ComPtr<control::_Configura>& control);

} // namespace kovaconf::testing
