// `kovaconf version FILE` and `kovaconf which EXE`: the file version of a library and where
// an installed program lives, as the dialog finds them.
#pragma once

#include <QStringList>

namespace kovaconf::app {

// Prints the version, or an empty line for a program without one; 1 with the reason for
// anything that is no readable Windows program or library.
int runVersion(const QStringList& arguments);

// Loads QUARO.INI into the shared model first, as the dialog does, so that the configured
// signature program counts for DIKE.EXE.
int runWhich(const QStringList& arguments);

} // namespace kovaconf::app
