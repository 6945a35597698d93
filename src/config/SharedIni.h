// The shared configuration model: one clsElabFileIni per thread, created on first use and
// used by the dialog, the printer wizard and program discovery.
#pragma once

#include "config/clsElabFileIni.h"

namespace kovaconf::config {

// The thread's instance, created on first use.
clsElabFileIni& sharedIni();

// Drops the thread's instance; the next sharedIni() creates a fresh one (a new showing
// in a test that needs a model without remembered answers).
void resetSharedIni();

} // namespace kovaconf::config
