// The temporary files of the atomic replace: created beside their target and locked while
// their writer lives, so that a later save can remove those a killed writer left behind.
#pragma once

#include <QByteArray>
#include <QString>

namespace kovaconf::platform {

// Creates ".<name>.<random>.tmp" in `directory` (mode 0666 less the umask), holding an
// exclusive lock on it for as long as the descriptor stays open. Returns the descriptor and
// sets `path`, or -1 with errno set.
int createLockedTemporary(const QString& directory, const QString& name, QByteArray& path);

// Removes the temporary files of `name` in `directory` that no live process holds.
void removeStaleTemporaries(const QString& directory, const QString& name);

} // namespace kovaconf::platform
