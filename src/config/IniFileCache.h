// The per-process cache of parsed INI files, whatever their size: a file is parsed once while
// it stays unchanged. An entry is used only while the file has the same identity (device and
// inode), modification stamp and size, so a file another process changed or replaced is read
// again by the next access (the next operation, for reads); a file modified in the last 100 ms
// is not kept, as a second change within one clock tick keeps its stamp.
#pragma once

#include "IniDocument.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>

namespace kovaconf::config {

class IniFileCache {
public:
    enum class Status { Loaded, Missing, Unreadable };

    struct Result {
        Status status = Status::Missing;
        std::shared_ptr<const IniDocument> document; // set when Loaded
        // Why the file is missing or unreadable, in Italian, from the system's error.
        QString reason;
    };

    static IniFileCache& instance();

    // The parsed content of a native file path.
    Result load(const QString& nativePath);

    // load() for a read: within one operation (platform::FactsScope) a file found unchanged
    // once is not checked again, so that the reads of one operation see one version of it.
    // Writers use load(), which always looks at the file.
    Result loadForRead(const QString& nativePath);

    // Drops what is kept of a file (the caller just replaced it).
    void invalidate(const QString& nativePath);

    void clear();

private:
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 seconds = 0;
        qint64 nanoseconds = 0;
        qint64 size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        std::shared_ptr<const IniDocument> document;
        quint64 lastUse = 0;
        quint64 checkedIn = 0; // the operation that last found the file unchanged
    };

    // The file's stamp, or why it cannot be read (Loaded stands for a regular file).
    static Result stat(const QString& nativePath, Stamp& stamp);
    void remember(const QString& nativePath, const Stamp& stamp,
                  std::shared_ptr<const IniDocument> document);

    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    quint64 m_useCounter = 0;
};

} // namespace kovaconf::config
