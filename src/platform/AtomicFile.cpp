#include "AtomicFile.h"

#include "ErrorReasons.h"
#include "FileSystem.h"
#include "TemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kovaconf::platform {

namespace {

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

// Every byte is written or the call fails: a short write is never taken as success.
bool writeAll(int descriptor, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.constData() + written,
                                      static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            return false;
        }
        written += count;
    }
    return true;
}

// The file a save must change: the path itself, or the final target of a symbolic link.
std::optional<QString> finalTarget(const QString& nativePath, QString* error) {
    const QString absolute = QFileInfo(nativePath).absoluteFilePath();
    const QByteArray encoded = QFile::encodeName(absolute);
    struct stat link {};
    if (::lstat(encoded.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return absolute;
    char* resolved = ::realpath(encoded.constData(), nullptr);
    if (resolved) {
        const QString target = QFile::decodeName(resolved);
        std::free(resolved);
        return target;
    }
    if (errno == ELOOP) {
        fail(error, QStringLiteral("Il collegamento simbolico %1 forma un ciclo: il file non è "
                                   "stato modificato.")
                        .arg(absolute));
    } else {
        fail(error, QStringLiteral("Il collegamento simbolico %1 punta a %2, che non esiste: il "
                                   "file non è stato modificato.")
                        .arg(absolute, QFileInfo(absolute).symLinkTarget()));
    }
    return std::nullopt;
}

// Rewrites the file through its own inode: hard links, owner and mode stay as they are.
// The space is reserved first, so a full disk fails before the first byte changes.
bool writeInPlace(const QString& target, const QByteArray& bytes, QString* error) {
    const int descriptor = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return fail(error,
                    QStringLiteral("Impossibile scrivere %1: %2").arg(target, systemReason(errno)));
    int reason = 0;
    if (!bytes.isEmpty()) {
        reason = ::posix_fallocate(descriptor, 0, bytes.size());
        if (reason == EOPNOTSUPP || reason == EINVAL)
            reason = 0;
    }
    if (reason == 0 && !writeAll(descriptor, bytes))
        reason = errno;
    if (reason == 0 && ::ftruncate(descriptor, bytes.size()) != 0)
        reason = errno;
    if (reason == 0 && ::fsync(descriptor) != 0)
        reason = errno;
    if (::close(descriptor) != 0 && reason == 0)
        reason = errno;
    if (reason != 0)
        return fail(
            error, QStringLiteral("Impossibile scrivere %1: %2").arg(target, systemReason(reason)));
    return true;
}

// Gives the temporary file the owner, group and mode of the file it replaces; false when
// the owner cannot be kept (only an administrator may give a file away).
bool takeIdentity(int descriptor, const struct stat& existing) {
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(descriptor, existing.st_uid, existing.st_gid) != 0)
        return false;
    return ::fchmod(descriptor, existing.st_mode & 07777) == 0;
}

// The rename is made durable by flushing the folder that holds the new name.
void flushDirectory(const QString& directory) {
    const int descriptor =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool folderRefuses(int reason) {
    return reason == EACCES || reason == EPERM;
}

} // namespace

bool replaceFileAtomically(const QString& nativePath, const QByteArray& bytes, QString* error) {
    const std::optional<QString> resolved = finalTarget(nativePath, error);
    if (!resolved)
        return false;
    const QString& target = *resolved;
    const QFileInfo info(target);
    const QString directory = info.absolutePath();
    if (!QFileInfo(directory).isDir())
        return fail(error, QStringLiteral("La cartella %1 non esiste.").arg(directory));

    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(error, QStringLiteral("%1 è una cartella, non un file.").arg(target));
    if (exists && isReadOnlyFile(target))
        return fail(
            error,
            QStringLiteral("Il file %1 è di sola lettura: non è stato modificato.").arg(target));

    removeStaleTemporaries(directory, info.fileName());
    if (exists && existing.st_nlink > 1)
        return writeInPlace(target, bytes, error);

    QByteArray temporary;
    const int descriptor = createLockedTemporary(directory, info.fileName(), temporary);
    if (descriptor < 0) {
        const int reason = errno;
        if (exists && folderRefuses(reason) && info.isWritable())
            return writeInPlace(target, bytes, error);
        return fail(error, QStringLiteral("Impossibile creare un file in %1: %2")
                               .arg(directory, systemReason(reason)));
    }
    if (exists && !takeIdentity(descriptor, existing)) {
        ::unlink(temporary.constData());
        ::close(descriptor);
        return writeInPlace(target, bytes, error);
    }

    bool ok = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int reason = errno;
    if (ok && std::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok)
        ::unlink(temporary.constData());
    // The lock goes with the descriptor, after the rename or the removal.
    ::close(descriptor);
    if (!ok)
        return fail(
            error, QStringLiteral("Impossibile scrivere %1: %2").arg(target, systemReason(reason)));
    flushDirectory(directory);
    return true;
}

} // namespace kovaconf::platform
