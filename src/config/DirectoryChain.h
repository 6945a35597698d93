// The creation of a whole directory path, one "\"-separated level after the other,
// shared by clsElabFileIni::CreaCartelle and ModConf's CreaPercorso.
#pragma once

#include <QString>
#include <optional>

namespace kovaconf::config {

// Removes one trailing "\" from `path` (the caller's variable).
void removeTrailingBackslash(QString& path);

// For each "\" of `path` from left to right, creates the part before it when it is not
// an existing directory, then the whole path. Returns the first part whose creation
// failed (an empty part for a path starting with "\\"), or nullopt when all went well.
std::optional<QString> createDirectoryChain(const QString& path);

// True when the path names an existing directory (a drive root such as "C:" included).
bool isExistingDirectory(const QString& path);

// True when the path names an existing file that is not a directory.
bool isExistingFile(const QString& path);

} // namespace kovaconf::config
