#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovaconf::platform {

namespace {

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

QString systemReason(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

// Every byte is written or the call fails: a short write is never taken as success.
bool writeAll(int descriptor, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.constData() + written,
                                      static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// A new file beside the target, created with 0666 less the process's umask.
int createTemporary(const QString& directory, const QString& name, QByteArray& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = QFile::encodeName(directory + QStringLiteral("/.") + name + QLatin1Char('.') +
                                 QString::number(QRandomGenerator::global()->generate(), 36) +
                                 QStringLiteral(".tmp"));
        const int descriptor =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

QString finalTarget(const QString& nativePath) {
    const QFileInfo info(nativePath);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return info.absoluteFilePath();
}

} // namespace

bool replaceFileAtomically(const QString& nativePath, const QByteArray& bytes, QString* error) {
    const QString target = finalTarget(nativePath);
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        return fail(error, QStringLiteral("La cartella %1 non esiste.").arg(info.absolutePath()));
    if (info.isDir())
        return fail(error, QStringLiteral("%1 è una cartella, non un file.").arg(target));

    QByteArray temporary;
    const int descriptor = createTemporary(info.absolutePath(), info.fileName(), temporary);
    if (descriptor < 0)
        return fail(error, QStringLiteral("Impossibile creare un file in %1: %2")
                               .arg(info.absolutePath(), systemReason(errno)));

    struct stat existing {};
    bool ok = writeAll(descriptor, bytes);
    if (ok && ::stat(QFile::encodeName(target).constData(), &existing) == 0)
        ok = ::fchmod(descriptor, existing.st_mode & 07777) == 0;
    ok = ok && ::fsync(descriptor) == 0;
    const int reason = errno;
    ok = (::close(descriptor) == 0) && ok;
    if (ok && std::rename(temporary.constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    const int finalReason = ok ? errno : reason;
    ::unlink(temporary.constData());
    return fail(
        error,
        QStringLiteral("Impossibile scrivere %1: %2").arg(target, systemReason(finalReason)));
}

} // namespace kovaconf::platform
