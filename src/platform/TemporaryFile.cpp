/*
 * Names temporaries '.<name>.<random>.tmp', creates them with O_EXCL and an exclusive flock, and
 * sweeps those whose lock no process holds. The lock is the signal between the two sides: a
 * creator keeps it while its descriptor is open, and a sweeper only unlinks a file it can lock
 * without waiting. Both sides use sameFile to check that the path still names the opened file,
 * since the other side may act between open and flock.
 */
#include "TemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovaconf::platform {

namespace {

QString prefixOf(const QString& name) {
    return QLatin1Char('.') + name + QLatin1Char('.');
}

const QLatin1String kSuffix(".tmp");

// Only entries whose middle is non-empty and made of digits and lowercase letters count, which are
// the characters of the base-36 number randomPart produces. For the name 'a.reg',
// '.a.reg.k3f9.tmp' matches but '.a.reg..tmp' does not.
bool isTemporaryOf(const QString& entry, const QString& name) {
    const QString prefix = prefixOf(name);
    if (!entry.startsWith(prefix) || !entry.endsWith(kSuffix))
        return false;
    const QStringView middle =
        QStringView(entry).sliced(prefix.size(), entry.size() - prefix.size() - kSuffix.size());
    if (middle.isEmpty())
        return false;
    for (const QChar c : middle) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

bool sameFile(int descriptor, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The random part comes from the system's generator: processes forked from one parent
// must not all pick the same names.
QString randomPart() {
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

} // namespace

int createLockedTemporary(const QString& directory, const QString& name, QByteArray& path) {
    // O_EXCL makes a name that is already taken fail with EEXIST, which only moves on to another
    // random name; any other error ends the call.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = QFile::encodeName(directory + QLatin1Char('/') + prefixOf(name) + randomPart() +
                                 kSuffix);
        const int descriptor =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Between the creation and the lock a sweeper may have taken the file for stale.
        if (::flock(descriptor, LOCK_EX) == 0 && sameFile(descriptor, path))
            return descriptor;
        ::close(descriptor);
    }
    // After 100 collisions or lost races, the caller sees EEXIST.
    errno = EEXIST;
    return -1;
}

void removeStaleTemporaries(const QString& directory, const QString& name) {
    const QStringList entries = QDir(directory).entryList(
        {prefixOf(name) + QLatin1Char('*') + kSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!isTemporaryOf(entry, name))
            continue;
        const QByteArray path = QFile::encodeName(directory + QLatin1Char('/') + entry);
        // O_NOFOLLOW keeps a symbolic link of that name from being opened.
        const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor < 0)
            continue;
        // A writer holds its lock until its file is renamed or removed.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && sameFile(descriptor, path))
            ::unlink(path.constData());
        ::close(descriptor);
    }
}

} // namespace kovaconf::platform
