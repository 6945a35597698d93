// Modinfo: where an installed program lives (from the registry) and the file version of an
// executable or library (from its version resource).
#pragma once

#include <QString>

namespace kovaconf::services {

// The file version of `filePath` (trimmed of spaces, Windows-shaped or native) as four
// dotted numbers, or the empty text when the file has none or cannot be read.
QString LeggeVersioneFile(const QString& filePath);

} // namespace kovaconf::services
