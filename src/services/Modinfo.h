// Modinfo: where an installed program lives (from the registry) and the file version of an
// executable or library (from its version resource).
#pragma once

#include "ProgramFile.h"

#include <QString>

namespace kovaconf::services {

// Where the program `exeName` (such as "DIKE.EXE") lives: for DIKE.EXE the configured
// signature program (ProgFirma of the shared model) when there is one, else what the
// registry gives, else the system directory + "\" + exeName. Never empty.
QString CercaProgramma(const QString& exeName);

// The file version of `filePath` (trimmed of spaces, Windows-shaped or native) as four
// dotted numbers, or the empty text when the file has none or cannot be read.
QString LeggeVersioneFile(const QString& filePath);

// The version of `filePath` as LeggeVersioneFile reads it, with the reason when the file is
// no usable program file.
ProgramFileVersion readVersionOfFile(const QString& filePath);

// A file version as four dotted numbers (4.20.0.0).
QString dottedVersion(const FileVersion& version);

} // namespace kovaconf::services
