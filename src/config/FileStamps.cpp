/*
 * Records a stamp for each file, together with the operation in progress, and later compares fresh
 * stamps with them. A set in which any stamp was recent is never trusted. A match within the same
 * operation returns without reading the files again.
 */
#include "FileStamps.h"

#include "platform/FactsScope.h"

namespace kovaconf::config {

FileStamps FileStamps::take(const QStringList& nativePaths) {
    FileStamps stamps;
    stamps.m_paths = nativePaths;
    stamps.m_settled = true;
    stamps.m_checkedIn = platform::FactsScope::current();
    for (const QString& path : nativePaths) {
        const FileStamp stamp = FileStamp::of(path);
        if (stamp.isRecent())
            stamps.m_settled = false;
        stamps.m_stamps.push_back(stamp);
    }
    return stamps;
}

bool FileStamps::stillDescribe(const QStringList& nativePaths) const {
    if (nativePaths != m_paths)
        return false;
    const quint64 operation = platform::FactsScope::current();
    // A zero operation never counts as a match, so the files are then read again.
    if (operation != 0 && m_checkedIn == operation)
        return true;
    if (!m_settled)
        return false;
    for (qsizetype i = 0; i < nativePaths.size(); ++i) {
        if (!(FileStamp::of(nativePaths.at(i)) == m_stamps.at(static_cast<std::size_t>(i))))
            return false;
    }
    // The operation is remembered, so later checks within it read no file; the field is mutable so
    // that this const method can set it.
    m_checkedIn = operation;
    return true;
}

} // namespace kovaconf::config
