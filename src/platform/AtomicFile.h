// Whole-file replacement that never leaves a torn file: the new content goes to a
// temporary file beside the target, is flushed to disk and then renamed over it.
#pragma once

#include <QByteArray>
#include <QString>

namespace kovaconf::platform {

// Replaces (or creates) the native file `nativePath` with `bytes`:
//  - a symbolic link is followed to its target; a loop or a dangling link is refused;
//  - a read-only file is refused;
//  - the file keeps its owner, group and mode; a file with several hard links, one whose
//    owner cannot be kept, or one in a folder that refuses new files while the file itself
//    is writable is written in place, once the whole new content is ready, and flushed;
//  - temporary files of the same target left by killed writers are removed.
// On failure the old file is untouched (an in-place write that fails part way excepted),
// no temporary file is left and `error` (when given) says why, in Italian.
bool replaceFileAtomically(const QString& nativePath, const QByteArray& bytes, QString* error);

} // namespace kovaconf::platform
