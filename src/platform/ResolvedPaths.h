// The native paths that Windows-shaped paths resolved to, kept while the folders whose
// listing chose a component keep their stamps, so that a read of an unchanged file costs
// one file-status call instead of a walk of its folders.
#pragma once

#include "FileStamp.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <optional>
#include <vector>

namespace kovaconf::platform {

class ResolvedPaths {
public:
    // What one resolution found: the native path, and each folder whose listing had to be
    // searched because a component did not exist with its exact case.
    struct Resolution {
        QString nativePath;
        std::vector<std::pair<QString, FileStamp>> searchedFolders;
    };

    static ResolvedPaths& instance();

    // The native path `key` resolved to, when it still names an existing file or folder and
    // no searched folder has changed since (or within the clock tick of its stamp). A path
    // spelt with its exact case everywhere thus costs one status call: if it still exists,
    // the exact spelling still wins at every level.
    std::optional<QString> find(const QString& key);

    // find() without the status call of the native path, for a caller that looks at the file
    // itself at once and asks for a fresh resolution when it is not there.
    std::optional<QString> findUnchecked(const QString& key);

    // Keeps a resolution whose native path existed when it was made.
    void remember(const QString& key, Resolution resolution);

private:
    QMutex m_mutex;
    QHash<QString, Resolution> m_resolutions;
};

} // namespace kovaconf::platform
