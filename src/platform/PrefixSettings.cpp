#include "PrefixSettings.h"

#include "Prefix.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <sys/stat.h>

namespace kovaconf::platform {

namespace {

// What identifies one version of the settings file: a rewrite by another process
// changes at least one of these.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileStamp stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// A file changed within the last clock ticks may change again without a new stamp,
// so its values are never kept.
bool isSettled(const FileStamp& stamp) {
    if (!stamp.exists)
        return true;
    const qint64 changedMs = qint64(stamp.changed.tv_sec) * 1000 + stamp.changed.tv_nsec / 1000000;
    return QDateTime::currentMSecsSinceEpoch() - changedMs > 100;
}

struct Snapshot {
    FileStamp stamp;
    QHash<QString, QVariant> values;
};

// The settings are read on almost every file access of the component, so each file's
// values are kept and read again only when the file's stamp changes.
class SnapshotCache {
public:
    QVariant value(const QString& path, const QString& key) {
        QMutexLocker lock(&m_mutex);
        return current(path).values.value(key);
    }

    bool contains(const QString& path, const QString& key) {
        QMutexLocker lock(&m_mutex);
        return current(path).values.contains(key);
    }

    void forget(const QString& path) {
        QMutexLocker lock(&m_mutex);
        m_snapshots.remove(path);
    }

private:
    const Snapshot& current(const QString& path) {
        const FileStamp stamp = stampOf(path);
        auto found = m_snapshots.find(path);
        if (found != m_snapshots.end() && found->stamp == stamp && isSettled(stamp))
            return *found;
        Snapshot snapshot{stamp, {}};
        if (stamp.exists) {
            const QSettings settings(path, QSettings::IniFormat);
            for (const QString& key : settings.allKeys())
                snapshot.values.insert(key, settings.value(key));
        }
        return *m_snapshots.insert(path, std::move(snapshot));
    }

    QMutex m_mutex;
    QHash<QString, Snapshot> m_snapshots;
};

SnapshotCache& snapshots() {
    static SnapshotCache cache;
    return cache;
}

} // namespace

QString PrefixSettings::filePath() {
    return Prefix::filePath(QStringLiteral("kovaconf.ini"));
}

QString PrefixSettings::value(const QString& key, const QString& defaultValue) {
    const QVariant stored = snapshots().value(filePath(), key);
    return stored.isValid() ? stored.toString() : defaultValue;
}

int PrefixSettings::intValue(const QString& key, int defaultValue) {
    bool ok = false;
    const int result = snapshots().value(filePath(), key).toInt(&ok);
    return ok ? result : defaultValue;
}

bool PrefixSettings::contains(const QString& key) {
    return snapshots().contains(filePath(), key);
}

bool PrefixSettings::setValue(const QString& key, const QVariant& value) {
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    snapshots().forget(path);
    return settings.status() == QSettings::NoError;
}

} // namespace kovaconf::platform
