// Stamps of files (identity, size and change times) taken at one moment, to tell later
// whether any of the files changed since, whoever changed it.
#pragma once

#include "platform/FileStamp.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovaconf::config {

using platform::FileStamp;

class FileStamps {
public:
    FileStamps() = default;

    // Stamps the files (native paths) now.
    static FileStamps take(const QStringList& nativePaths);

    // True when these stamps were taken of exactly these files, none of them has changed
    // since, and none had changed within the clock tick in which they were taken (a change
    // within that tick could repeat every stamp and so cannot be trusted). Within one
    // operation (platform::FactsScope) the files are looked at once: stamps taken or found
    // current in the operation in progress still describe them.
    bool stillDescribe(const QStringList& nativePaths) const;

    // stillDescribe() for the files these stamps were taken of.
    bool stillCurrent() const { return stillDescribe(m_paths); }

private:
    QStringList m_paths;
    std::vector<FileStamp> m_stamps;
    bool m_settled = false;
    mutable quint64 m_checkedIn = 0;
};

} // namespace kovaconf::config
