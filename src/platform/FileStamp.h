// The stamp of a file (identity, size and change times): what tells one version of a
// file from the next, whoever wrote it. Caches of file contents key on it.
#pragma once

#include <QString>
#include <cstdint>

namespace kovaconf::platform {

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    // The stamp of a native path; a missing file has the stamp {exists = false}.
    static FileStamp of(const QString& nativePath);

    // File times advance in clock ticks: a file changed within the last ticks may be
    // rewritten again without a new stamp, so what was read from it cannot be kept yet.
    bool isRecent() const;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

} // namespace kovaconf::platform
