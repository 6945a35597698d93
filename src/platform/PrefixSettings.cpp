/*
 * Reads <prefix>/kovaconf.ini through a process-wide cache of snapshots, one per file path. A file
 * is reread only when its stamp changes. The typed getters convert the cached QVariant and fall
 * back to the caller's default. setValue() writes through QSettings and then drops the snapshot,
 * so the next read loads the file again. Because the cache is keyed by full path, each prefix gets
 * its own snapshot.
 */
#include "PrefixSettings.h"

#include "FactsScope.h"
#include "FileStamp.h"
#include "Prefix.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace kovaconf::platform {

namespace {

struct Snapshot {
    FileStamp stamp;
    QHash<QString, QVariant> values;
    // Taken from one counter shared by all paths, so a reloaded file or a different prefix never
    // shows a number seen before.
    quint64 revision = 0;
    // The operation in which the file was last found unchanged.
    quint64 checkedIn = 0;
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

    quint64 revision(const QString& path) {
        QMutexLocker lock(&m_mutex);
        return current(path).revision;
    }

    void forget(const QString& path) {
        QMutexLocker lock(&m_mutex);
        m_snapshots.remove(path);
    }

private:
    const Snapshot& current(const QString& path) {
        const quint64 operation = FactsScope::current();
        auto found = m_snapshots.find(path);
        // Inside one FactsScope operation (a non-zero id), a snapshot already checked is returned
        // without looking at the disk. With no operation (0), the stamp is checked on every read.
        if (found != m_snapshots.end() && operation != 0 && found->checkedIn == operation)
            return *found;
        const FileStamp stamp = FileStamp::of(path);
        // An equal stamp that reports itself recent is not trusted, and the file is read again.
        if (found != m_snapshots.end() && found->stamp == stamp && !stamp.isRecent()) {
            found->checkedIn = operation;
            return *found;
        }
        // A missing file still yields a snapshot, with no values and a new revision.
        Snapshot snapshot{stamp, {}, ++m_lastRevision, operation};
        if (stamp.exists) {
            const QSettings settings(path, QSettings::IniFormat);
            for (const QString& key : settings.allKeys())
                snapshot.values.insert(key, settings.value(key));
        }
        return *m_snapshots.insert(path, std::move(snapshot));
    }

    QMutex m_mutex;
    QHash<QString, Snapshot> m_snapshots;
    quint64 m_lastRevision = 0;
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
    // A value that does not convert gives the default: "12" gives 12, "abc" gives defaultValue.
    const int result = snapshots().value(filePath(), key).toInt(&ok);
    return ok ? result : defaultValue;
}

QStringList PrefixSettings::stringListValue(const QString& key) {
    QStringList items = snapshots().value(filePath(), key).toStringList();
    items.removeAll(QString());
    return items;
}

quint64 PrefixSettings::revision() {
    return snapshots().revision(filePath());
}

bool PrefixSettings::contains(const QString& key) {
    return snapshots().contains(filePath(), key);
}

bool PrefixSettings::setValue(const QString& key, const QVariant& value) {
    const QString path = filePath();
    // Creates the prefix directory first, so writing works when no prefix exists yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    // Dropped only after sync(), so the next read loads the written file and gets a new revision.
    snapshots().forget(path);
    return settings.status() == QSettings::NoError;
}

} // namespace kovaconf::platform
