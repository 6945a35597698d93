// Whole-file replacement that never leaves a torn file: the new content goes to a
// temporary file beside the target, is flushed to disk and then renamed over it.
#pragma once

#include <QByteArray>
#include <QString>

namespace kovaconf::platform {

// Replaces (or creates) the native file `nativePath` with `bytes`, keeping the
// permissions of the file it replaces and writing through a symbolic link to its target.
// On failure the old file is untouched, no temporary file is left and `error` (when
// given) says why, in Italian.
bool replaceFileAtomically(const QString& nativePath, const QByteArray& bytes, QString* error);

} // namespace kovaconf::platform
