/*
 * Runs the Jet-to-SQLite import in a forked child, so that a crash, a hang or endless library
 * output stays in the child. The child reports progress, per-table results and any error as
 * tab-separated, percent-encoded lines on one pipe, and its stdout and stderr go to a second pipe.
 * ChildReader polls both pipes in the parent and passes progress on to the observer. It kills the
 * child on cancel, on long silence or on any library output. importInChild then reaps the child
 * and turns what was seen into a result or an exception, checked in a fixed order.
 */
#include "IsolatedImport.h"

#include "JetErrors.h"
#include "platform/ErrorReasons.h"

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kovaconf::database::jet {

namespace {

// The child's messages, one a line, fields separated by tabs, texts percent-encoded.
const QByteArray StartMessage("start");
const QByteArray RowsMessage("rows");
const QByteArray TableMessage("table");
const QByteArray ErrorMessage("error");
const QByteArray DoneMessage("done");

// Percent-encoding keeps tabs and newlines inside names and messages from breaking the line
// format; decoded undoes it.
QByteArray encoded(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

QString decoded(const QByteArray& field) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// Loops over partial writes and retries on EINTR. Any other failure, or a write of zero bytes,
// drops the rest of the message without a word.
void writeAll(int descriptor, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t result =
            ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return;
        written += result;
    }
}

void sendMessage(int descriptor, const QList<QByteArray>& fields) {
    writeAll(descriptor, fields.join('\t') + '\n');
}

// Forwards the import's progress callbacks, from inside the child, to the messages pipe as start
// and rows lines.
class PipeObserver : public ImportObserver {
public:
    explicit PipeObserver(int descriptor)
        : m_descriptor(descriptor) {}
    void tableStarted(const QString& name, qint64 rows) override {
        sendMessage(m_descriptor, {StartMessage, encoded(name), QByteArray::number(rows)});
    }
    void rowsCopied(qint64 rows) override {
        sendMessage(m_descriptor, {RowsMessage, QByteArray::number(rows)});
    }

private:
    int m_descriptor;
};

// Anything the library prints lands on the output pipe, and the parent takes any of it as damage.
// The child always leaves through _exit(0), skipping atexit handlers and static destructors. A
// result or a failure travels only as messages.
[[noreturn]] void runChild(const QString& jetPath, const QString& sqlitePath, int messages,
                           int output) {
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    PipeObserver observer(messages);
    try {
        for (const TableCount& table : importJetFile(jetPath, sqlitePath, observer))
            sendMessage(messages,
                        {TableMessage, encoded(table.name), QByteArray::number(table.rows)});
        sendMessage(messages, {DoneMessage});
    } catch (const KovaError& error) {
        sendMessage(messages,
                    {ErrorMessage, QByteArray::number(error.number()), encoded(error.text())});
    }
    // _exit does not flush stdio buffers, so buffered library output is flushed here to reach the
    // pipe.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(0);
}

// Reads the child's messages and output until both pipes close. The child is killed at the
// first word libmdb prints (the file is damaged, and libmdb may go on printing for ever),
// when `cancel` is set, and when it stays silent for too long (libmdb may loop on a damaged
// file without a word).
class ChildReader {
public:
    ChildReader(pid_t child, int messages, int output, ImportObserver& observer,
                const std::atomic<bool>* cancel)
        : m_child(child)
        , m_observer(observer)
        , m_cancel(cancel) {
        // Slot 0 watches the messages pipe and slot 1 the library output; the same order is used
        // in run().
        m_pipes[0] = {messages, POLLIN, 0};
        m_pipes[1] = {output, POLLIN, 0};
    }

    void run() {
        int silentMilliseconds = 0;
        while (m_pipes[0].fd >= 0 || m_pipes[1].fd >= 0) {
            // Each empty poll adds 100 ms of silence, so 1200 empty polls in a row reach the
            // 120000 ms limit. stopChild kills only once, so this test may repeat on later rounds.
            if (cancelled() || silentMilliseconds >= SilenceLimitMilliseconds)
                stopChild();
            const int ready = ::poll(m_pipes, 2, PollMilliseconds);
            if (ready < 0 && errno != EINTR)
                break;
            // Any readiness, a pipe closing included, resets the silence count.
            silentMilliseconds = ready > 0 ? 0 : silentMilliseconds + PollMilliseconds;
            if (ready > 0) {
                readPipe(m_pipes[0], m_pending);
                // Any byte of library output is taken as damage and stops the child at once.
                if (readPipe(m_pipes[1], m_output))
                    stopChild();
                dispatchLines();
            }
        }
    }

    bool cancelled() const { return m_cancel && m_cancel->load(); }
    // The child was killed, yet not for a cancel and not for output, which leaves the silence
    // limit as the cause.
    bool silenced() const { return m_stopped && !cancelled() && m_output.isEmpty(); }
    bool done() const { return m_done; }
    QString libraryOutput() const { return QString::fromLocal8Bit(m_output).trimmed(); }
    const QList<TableCount>& tables() const { return m_tables; }
    const std::optional<KovaError>& error() const { return m_error; }

private:
    static constexpr int PollMilliseconds = 100;
    static constexpr int SilenceLimitMilliseconds = 120000;
    // Appending stops once 4096 bytes are held, though one last read can bring the total to 8191.
    // Reads go on after that, so the child never blocks on a full pipe.
    static constexpr qsizetype OutputKept = 4096;

    void stopChild() {
        if (!m_stopped)
            ::kill(m_child, SIGKILL);
        m_stopped = true;
    }

    // Appends what the pipe holds (up to a limit); true when something came.
    static bool readPipe(pollfd& pipe, QByteArray& into) {
        if (pipe.fd < 0 || pipe.revents == 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::read(pipe.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            return false;
        // End of file or a read error closes this end and sets the slot to -1. poll ignores that
        // slot, and the loop ends once both slots are -1.
        if (got <= 0) {
            ::close(pipe.fd);
            pipe.fd = -1;
            return false;
        }
        if (into.size() < OutputKept)
            into.append(buffer, got);
        return true;
    }

    void dispatchLines() {
        // Only complete lines are dispatched; a partial line waits in m_pending for the next read.
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            dispatch(m_pending.left(end).split('\t'));
            m_pending.remove(0, end + 1);
        }
    }

    void dispatch(const QList<QByteArray>& fields) {
        // An empty line still splits into one empty field, so first() has an element. A line with
        // an unknown kind or the wrong field count is dropped.
        const QByteArray& kind = fields.first();
        if (kind == StartMessage && fields.size() == 3)
            m_observer.tableStarted(decoded(fields[1]), fields[2].toLongLong());
        else if (kind == RowsMessage && fields.size() == 2)
            m_observer.rowsCopied(fields[1].toLongLong());
        else if (kind == TableMessage && fields.size() == 3)
            m_tables.append({decoded(fields[1]), fields[2].toLongLong()});
        else if (kind == ErrorMessage && fields.size() == 3)
            m_error.emplace(fields[1].toInt(), decoded(fields[2]));
        else if (kind == DoneMessage)
            m_done = true;
    }

    pid_t m_child;
    pollfd m_pipes[2];
    ImportObserver& m_observer;
    const std::atomic<bool>* m_cancel;
    QByteArray m_pending;
    QByteArray m_output;
    QList<TableCount> m_tables;
    std::optional<KovaError> m_error;
    bool m_done = false;
    bool m_stopped = false;
};

// Retries only on EINTR and returns the raw wait status, which the caller reads with WIFSIGNALED
// and WTERMSIG.
int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void closePipe(int (&pipe)[2]) {
    ::close(pipe[0]);
    ::close(pipe[1]);
}

} // namespace

QList<TableCount> importInChild(const QString& jetPath, const QString& sqlitePath,
                                ImportObserver& observer, const std::atomic<bool>* cancel) {
    int messages[2];
    int output[2];
    // The pipes are close-on-exec; the dup2 calls in the child give stdout and stderr copies
    // without that flag.
    if (::pipe2(messages, O_CLOEXEC) != 0)
        throw errors::unreadable(jetPath, platform::systemReason(errno));
    if (::pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        closePipe(messages);
        throw errors::unreadable(jetPath, platform::systemReason(error));
    }
    // Flushing before fork keeps pending stdio buffers from being copied into the child and
    // written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    // The child closes the read ends it does not use, and runChild never returns.
    if (child == 0) {
        ::close(messages[0]);
        ::close(output[0]);
        runChild(jetPath, sqlitePath, messages[1], output[1]);
    }
    ::close(messages[1]);
    ::close(output[1]);
    // Both write ends were closed just above, so each pipe reaches end of file once the child's
    // copies close. A failed fork also closes the read ends before throwing.
    if (child < 0) {
        const int error = errno;
        ::close(messages[0]);
        ::close(output[0]);
        throw errors::unreadable(jetPath, platform::systemReason(error));
    }
    ChildReader reader(child, messages[0], output[0], observer, cancel);
    reader.run();
    const int status = waitFor(child);

    // The checks go from cause to symptom: a cancel wins over everything, then library output
    // (only its first line is reported), then silence, the child's own error, a signal and a
    // missing done line.
    if (reader.cancelled())
        throw errors::interrupted(jetPath);
    if (!reader.libraryOutput().isEmpty())
        throw errors::damaged(jetPath, reader.libraryOutput().section(u'\n', 0, 0));
    if (reader.silenced())
        throw errors::readerStopped(jetPath, QStringLiteral("nessuna risposta"));
    if (reader.error())
        throw *reader.error();
    // A signal still found here did not come from the parent's stop for cancel, output or silence,
    // which were checked above; it is reported by number.
    if (WIFSIGNALED(status))
        throw errors::readerStopped(jetPath,
                                    QStringLiteral("segnale ") + QString::number(WTERMSIG(status)));
    // The child exited without a done line and without an error message, for instance by dying
    // before writing them.
    if (!reader.done())
        throw errors::readerStopped(jetPath, QStringLiteral("nessun risultato"));
    return reader.tables();
}

} // namespace kovaconf::database::jet
