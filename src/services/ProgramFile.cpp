/*
 * Reads the version of a program file through a descriptor. The path is opened without blocking
 * and refused unless fstat shows a regular file with bytes; the descriptor is then wrapped in
 * FileImage, which serves the PE reader's small requests from cached 4096-byte pages filled by
 * pread. The result is one ProgramFileVersion: Version or NoVersion from the PE reader, or
 * Unusable with an Italian reason naming shownPath. The descriptor is closed by hand on the early
 * refusals and by FileImage's destructor once the image exists.
 */
#include "ProgramFile.h"

#include "platform/ErrorReasons.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovaconf::services {

namespace {

// The reader asks for a few bytes at a time; they come from pages kept while the file is
// read, at most maximumPages of them, so the memory stays small whatever the file claims.
constexpr qint64 pageSize = 4096;
constexpr qsizetype maximumPages = 256;

// A regular file opened for reading, closed when the object goes.
class FileImage final : public ImageBytes {
public:
    FileImage(int descriptor, qint64 size)
        : m_descriptor(descriptor)
        , m_size(size) {}
    ~FileImage() override { ::close(m_descriptor); }
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;

    qint64 size() const override { return m_size; }

    // Walks the request page by page: offset 4090 with length 10 takes 6 bytes from page 0 at
    // 4090, then 4 bytes from page 1 at 0. It fails as soon as a page cannot be read, or ends
    // before the requested bytes, as the last page does past the end of the file.
    bool copy(qint64 offset, qint64 length, char* target) override {
        while (length > 0) {
            const QByteArray* page = pageAt(offset / pageSize);
            const qint64 within = offset % pageSize;
            const qint64 count = std::min(length, qint64{page ? page->size() : 0} - within);
            if (!page || count <= 0)
                return false;
            std::copy_n(page->constData() + within, count, target);
            offset += count;
            target += count;
            length -= count;
        }
        return true;
    }

private:
    const QByteArray* pageAt(qint64 index) {
        const auto found = m_pages.constFind(index);
        if (found != m_pages.constEnd())
            return &found.value();
        // At the cap every kept page is dropped at once, so no more than 256 pages (1 MiB) are
        // held; copy looks its page up again on every round, so it never uses a pointer from
        // before a clear.
        if (m_pages.size() >= maximumPages)
            m_pages.clear();
        QByteArray page(pageSize, Qt::Uninitialized);
        qint64 filled = 0;
        // pread may return fewer bytes than asked, so it is repeated until the page is full: EINTR
        // is retried, any other error fails the page, and 0 marks the end of the file and leaves a
        // short page.
        while (filled < pageSize) {
            const ssize_t count =
                ::pread(m_descriptor, page.data() + filled, static_cast<size_t>(pageSize - filled),
                        static_cast<off_t>(index * pageSize + filled));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return nullptr;
            if (count == 0)
                break;
            filled += count;
        }
        // A page past the end of the file comes out empty, so copy finds no bytes there and fails.
        page.truncate(filled);
        return &m_pages.insert(index, page).value();
    }

    int m_descriptor;
    qint64 m_size;
    QHash<qint64, QByteArray> m_pages;
};

QString quoted(const QString& path) {
    return QStringLiteral("'") + path + QStringLiteral("'");
}

ProgramFileVersion unusable(const QString& reason) {
    return {ProgramFileVersion::Status::Unusable, {}, reason};
}

ProgramFileVersion unreadable(const QString& shownPath, int errorNumber) {
    return unusable(QStringLiteral("Impossibile leggere il file ") + quoted(shownPath) +
                    QStringLiteral(": ") + platform::systemReason(errorNumber) + u'.');
}

// What a file that is not a regular file is, for the message that refuses it.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("una cartella");
    if (S_ISFIFO(mode))
        return QStringLiteral("una pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("un dispositivo");
    if (S_ISSOCK(mode))
        return QStringLiteral("un socket");
    return QStringLiteral("un file speciale");
}

} // namespace

ProgramFileVersion readProgramFileVersion(const QString& nativePath, const QString& shownPath) {
    // Non-blocking, so that a pipe put in the file's place cannot hold the open.
    const int descriptor = ::open(QFile::encodeName(nativePath).constData(),
                                  O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return unreadable(shownPath, errno);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        // errno is saved before close, which may overwrite it.
        const int reason = errno;
        ::close(descriptor);
        return unreadable(shownPath, reason);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return unusable(QStringLiteral("Il percorso ") + quoted(shownPath) +
                        QStringLiteral(" non è un file ma ") + kindOf(info.st_mode) + u'.');
    }
    // Built before the size check, so that its destructor closes the descriptor on every later
    // return.
    FileImage image(descriptor, static_cast<qint64>(info.st_size));
    if (info.st_size == 0)
        return unusable(QStringLiteral("Il file ") + quoted(shownPath) +
                        QStringLiteral(" è vuoto."));
    if (!hasImageSignature(image))
        return unusable(QStringLiteral("Il file ") + quoted(shownPath) +
                        QStringLiteral(" non è un programma né una libreria Windows."));
    const std::optional<FileVersion> version = readFileVersion(image);
    if (!version)
        return {ProgramFileVersion::Status::NoVersion, {}, {}};
    return {ProgramFileVersion::Status::Version, *version, {}};
}

} // namespace kovaconf::services
