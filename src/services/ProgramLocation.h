// The registry side of program discovery: the location a program's registry entry gives,
// in the bytes the registry stores, with the cut after the last ".EXE".
#pragma once

#include <QString>

namespace kovaconf::services {

// The text the first registry place that opens gives for `exeName` (its App Paths key; for
// DIKE.EXE also the open commands of P7M and M7M files): "Path", else the default value,
// read into 255 bytes and cut after the last ".EXE". Empty when nothing was read.
QString registeredProgramLocation(const QString& exeName);

// The cut after the last ".EXE" of `text`, `byteCount` being the registry's byte count of
// the value including its terminating zero.
QByteArray cutAfterLastExe(const QByteArray& text, qsizetype byteCount);

} // namespace kovaconf::services
