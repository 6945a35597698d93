/*
 * Reads a file's identity, size and nanosecond modification and status-change times with stat. It
 * also tells whether either time lies within the last 100 ms of the real-time clock.
 */
#include "FileStamp.h"

#include <QFile>
#include <sys/stat.h>
#include <time.h>

namespace kovaconf::platform {

namespace {

constexpr std::int64_t recentNs = 100'000'000;

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

FileStamp FileStamp::of(const QString& nativePath) {
    struct stat status {};
    // An empty path or any stat failure, not only a missing file, gives the default stamp with
    // exists false.
    if (nativePath.isEmpty() || ::stat(QFile::encodeName(nativePath).constData(), &status) != 0)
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

bool FileStamp::isRecent() const {
    if (!exists)
        return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A time equal to the limit still counts as recent, so a file stamped exactly 100 ms ago is
    // not yet trusted.
    const std::int64_t limit = nanoseconds(now) - recentNs;
    return modifiedNs >= limit || changedNs >= limit;
}

} // namespace kovaconf::platform
