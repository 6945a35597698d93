/*
 * Keeps parsed INI documents by native path and reuses one while a stat of the file gives the same
 * device, inode, modification time and size. load() stats first and answers from the table on a
 * matching stamp; otherwise it reads and parses the file, stats again and keeps the document only
 * if nothing moved during the read. loadForRead() skips the stat when the entry was already
 * confirmed in the current FactsScope operation. One mutex guards the table, but reads and parsing
 * happen outside it, so two threads may parse one file and the later remember() replaces the
 * earlier entry.
 */
#include "IniFileCache.h"

#include "platform/ErrorReasons.h"
#include "platform/FactsScope.h"

#include <QFile>
#include <QMutexLocker>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace kovaconf::config {

namespace {

// Capacity of the table: before a new path is added to a full table, remember() evicts the entry
// with the smallest lastUse.
constexpr qsizetype maximumEntries = 16;

// File times advance by the kernel's clock tick (a few milliseconds): a file modified this
// recently may be modified again without its stamp changing, so it is not kept.
constexpr qint64 racyIntervalNanoseconds = 100'000'000;

// Age is in nanoseconds from the wall clock, so a stamp 50 ms old gives 50'000'000, which is below
// the limit and counts as recent. A stamp in the future gives a negative age and also counts as
// recent.
bool isRecent(qint64 seconds, qint64 nanoseconds) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age = (static_cast<qint64>(now.tv_sec) - seconds) * 1'000'000'000 +
                       (static_cast<qint64>(now.tv_nsec) - nanoseconds);
    return age < racyIntervalNanoseconds;
}

} // namespace

IniFileCache& IniFileCache::instance() {
    static IniFileCache cache;
    return cache;
}

IniFileCache::Result IniFileCache::stat(const QString& nativePath, Stamp& stamp) {
    struct stat info {};
    if (::stat(QFile::encodeName(nativePath).constData(), &info) != 0) {
        const int error = errno;
        // ENOTDIR means a path component is not a directory, so the file is treated as absent like
        // ENOENT. Any other stat error makes it Unreadable.
        const bool missing = error == ENOENT || error == ENOTDIR;
        return {missing ? Status::Missing : Status::Unreadable, nullptr,
                platform::systemReason(error)};
    }
    // Only a regular file is opened: a pipe or a device in its place would block the read or
    // never end it.
    if (S_ISDIR(info.st_mode))
        return {Status::Unreadable, nullptr, platform::systemReason(EISDIR)};
    if (!S_ISREG(info.st_mode))
        return {Status::Unreadable, nullptr, QStringLiteral("Non è un file ordinario")};
    // The modification time is kept to the nanosecond, so two writes within the same second still
    // give different stamps unless they fall in one clock tick.
    stamp.device = static_cast<quint64>(info.st_dev);
    stamp.inode = static_cast<quint64>(info.st_ino);
    stamp.seconds = static_cast<qint64>(info.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<qint64>(info.st_mtim.tv_nsec);
    stamp.size = static_cast<qint64>(info.st_size);
    return {Status::Loaded, nullptr, {}};
}

IniFileCache::Result IniFileCache::load(const QString& nativePath) {
    Stamp before;
    const Result found = stat(nativePath, before);
    // A Missing or Unreadable result from stat() is returned as it is, with the system's reason.
    if (found.status != Status::Loaded)
        return found;
    {
        QMutexLocker lock(&m_mutex);
        const auto entry = m_entries.find(nativePath);
        if (entry != m_entries.end() && entry->stamp == before) {
            entry->lastUse = ++m_useCounter;
            // A hit also records the current operation, so later loadForRead() calls in the same
            // scope skip the stat.
            entry->checkedIn = platform::FactsScope::current();
            return {Status::Loaded, entry->document, {}};
        }
    }

    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {Status::Unreadable, nullptr, platform::systemReasonFromText(file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {Status::Unreadable, nullptr, platform::systemReasonFromText(file.errorString())};
    file.close();

    auto document = std::make_shared<const IniDocument>(IniDocument::parse(bytes));
    Stamp after;
    // A file that changed while it was read is used once but not kept.
    if (stat(nativePath, after).status == Status::Loaded && after == before &&
        after.size == bytes.size())
        remember(nativePath, after, document);
    return {Status::Loaded, document, {}};
}

IniFileCache::Result IniFileCache::loadForRead(const QString& nativePath) {
    // An operation id of 0 never takes this shortcut. Only a nonzero id equal to the entry's
    // checkedIn does.
    if (const quint64 operation = platform::FactsScope::current(); operation != 0) {
        QMutexLocker lock(&m_mutex);
        const auto entry = m_entries.find(nativePath);
        if (entry != m_entries.end() && entry->checkedIn == operation) {
            entry->lastUse = ++m_useCounter;
            return {Status::Loaded, entry->document, {}};
        }
    }
    return load(nativePath);
}

void IniFileCache::invalidate(const QString& nativePath) {
    QMutexLocker lock(&m_mutex);
    m_entries.remove(nativePath);
}

void IniFileCache::clear() {
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

void IniFileCache::remember(const QString& nativePath, const Stamp& stamp,
                            std::shared_ptr<const IniDocument> document) {
    QMutexLocker lock(&m_mutex);
    // A recent stamp also drops any entry already kept for the path, so an older document cannot
    // outlive the change.
    if (isRecent(stamp.seconds, stamp.nanoseconds)) {
        m_entries.remove(nativePath);
        return;
    }
    // Eviction happens only when a new path would exceed the limit, because replacing an existing
    // path keeps the count. The linear scan over at most 16 entries picks the smallest lastUse.
    if (!m_entries.contains(nativePath) && m_entries.size() >= maximumEntries) {
        auto oldest = m_entries.begin();
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            if (entry->lastUse < oldest->lastUse)
                oldest = entry;
        }
        m_entries.erase(oldest);
    }
    m_entries.insert(nativePath, Entry{stamp, std::move(document), ++m_useCounter,
                                       platform::FactsScope::current()});
}

} // namespace kovaconf::config
