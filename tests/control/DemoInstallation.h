// The demo installation in the default prefix of a test process, where both the control
// linked into the test and a control library loaded with dlopen find it.
#pragma once

namespace kovaconf::testing {

// Builds it once per process; later calls find it in place.
void installDemoInDefaultPrefix();

} // namespace kovaconf::testing
