// The prefix: the native directory that stands in for the Windows machine
// (its drives, registry, version record and the component's own settings).
#pragma once

#include <QString>

namespace kovaconf::platform {

class Prefix {
public:
    // The prefix in use: the one set with setRoot(), else $KOVACONF_PREFIX, else defaultRoot().
    static QString root();

    // Overrides the prefix for the whole process; an empty text returns to the default.
    static void setRoot(const QString& directory);

    // $XDG_DATA_HOME/kovaconf (or ~/.local/share/kovaconf).
    static QString defaultRoot();

    // A native path inside the prefix.
    static QString filePath(const QString& relativePath);

    // Why the prefix cannot be used, in Italian, when it is not an existing directory; the
    // empty text when it is one.
    static QString missingReason();
};

} // namespace kovaconf::platform
