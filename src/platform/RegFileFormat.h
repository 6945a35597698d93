// The REGEDIT4 text form of the registry file: the reader, which skips any line it cannot
// understand, and the writer, whose output the reader turns back into the same tree.
#pragma once

#include "RegistryTree.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace kovaconf::platform::registry {

// The root is HKEY_LOCAL_MACHINE; keys of other roots and malformed lines are skipped.
std::unique_ptr<RegistryKey> parseRegFile(QByteArrayView bytes);

// Windows-1252 bytes, CRLF line ends, every key in case-insensitive order.
QByteArray formatRegFile(const RegistryKey& root);

// A key name the file can hold: 1 to 255 characters of Windows-1252, no "\" and no line end.
bool isValidKeyName(const QString& name);

// Keys nest at most this deep below HKEY_LOCAL_MACHINE.
inline constexpr qsizetype kMaxKeyDepth = 512;

// A value name the file can hold: Windows-1252 without line ends.
bool isValidValueName(const QString& name);

} // namespace kovaconf::platform::registry
