#include "FileStamps.h"

#include <sys/stat.h>
#include <time.h>

namespace kovaconf::config {

namespace {

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The clock the file system takes its modification times from.
std::int64_t fileClockNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return nanoseconds(now);
}

} // namespace

FileStamp FileStamp::of(const QString& nativePath) {
    struct stat status {};
    if (nativePath.isEmpty() || ::stat(nativePath.toLocal8Bit().constData(), &status) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modifiedNs = nanoseconds(status.st_mtim);
    stamp.changedNs = nanoseconds(status.st_ctim);
    return stamp;
}

FileStamps FileStamps::take(const QStringList& nativePaths) {
    FileStamps stamps;
    const std::int64_t now = fileClockNow();
    stamps.m_paths = nativePaths;
    stamps.m_settled = true;
    for (const QString& path : nativePaths) {
        const FileStamp stamp = FileStamp::of(path);
        if (stamp.exists && (stamp.modifiedNs >= now || stamp.changedNs >= now))
            stamps.m_settled = false;
        stamps.m_stamps.push_back(stamp);
    }
    return stamps;
}

bool FileStamps::stillDescribe(const QStringList& nativePaths) const {
    if (!m_settled || nativePaths != m_paths)
        return false;
    for (qsizetype i = 0; i < nativePaths.size(); ++i) {
        if (!(FileStamp::of(nativePaths.at(i)) == m_stamps.at(static_cast<std::size_t>(i))))
            return false;
    }
    return true;
}

} // namespace kovaconf::config
