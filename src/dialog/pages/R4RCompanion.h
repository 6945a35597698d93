// The R4R companion, the separately installed library that serves the "R4R" import method:
// where it is found, the seed of its own settings file and the call of its options dialog.
#pragma once

#include <QString>
#include <cstdint>

namespace kovaconf::dialog::r4r {

// The companion library in the system directory: system directory + "\WQR4RQ32.DLL".
QString companionPath();

// True when the companion library is there as a file, its name in any case.
bool companionInstalled();

// Writes the default directories to WVLR4RVL.INI of the Windows directory when that file
// does not exist; an existing file is left as it is. Failures are not reported.
void seedCompanionSettings();

// Opens the companion's options dialog on QUAROR4R.INI of the Windows directory, owned by
// the native window `owner`. Throws KovaError, its text naming the library, when the
// library cannot be loaded or lacks the options entry point.
void openCompanionOptions(std::uint32_t owner);

} // namespace kovaconf::dialog::r4r
