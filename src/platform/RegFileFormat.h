// The text forms of the registry file: REGEDIT4 in Windows-1252 and "Windows Registry Editor
// Version 5.00" in UTF-16LE. The reader takes a file whole or not at all, naming the first
// line it cannot understand; the writer writes in the form the file was read in.
#pragma once

#include "RegistryTree.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

namespace kovaconf::platform::registry {

enum class RegFileKind {
    Regedit4, // "REGEDIT4", Windows-1252 bytes
    Version5, // "Windows Registry Editor Version 5.00", UTF-16LE with a byte-order mark
};

struct RegFileContents {
    std::unique_ptr<RegistryTree> tree;
    RegFileKind kind = RegFileKind::Regedit4;
    // Empty when the file was read whole; otherwise why not, and at which line (1-based).
    QString error;
    qsizetype errorLine = 0;

    bool readWhole() const { return error.isEmpty(); }
};

// The root is HKEY_LOCAL_MACHINE. An empty file is an empty registry in REGEDIT4 form.
// A line the reader cannot understand (another root, a malformed key or value, a string
// or hex list cut short, a character that Windows-1252 lacks) fails the whole file.
// The tree keeps the bytes. `storage`, when given, is a tree whose memory the reader reuses
// (its contents are dropped).
RegFileContents parseRegFile(QByteArray bytes, std::unique_ptr<RegistryTree> storage = nullptr);

// CRLF line ends, every key in case-insensitive order, in the given form.
QByteArray formatRegFile(const RegistryTree& tree, RegFileKind kind = RegFileKind::Regedit4);

// A key name the file can hold: 1 to 255 characters of Windows-1252, no "\" and no line end.
bool isValidKeyName(const QString& name);

// Keys nest at most this deep below HKEY_LOCAL_MACHINE.
inline constexpr qsizetype kMaxKeyDepth = 512;

// A value name the file can hold: Windows-1252 without line ends.
bool isValidValueName(const QString& name);

} // namespace kovaconf::platform::registry
