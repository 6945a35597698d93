/*
 * Runs a CUPS scheduler in the foreground as a child process. Its configuration, spool, state and
 * log live in the object's temporary directory, and a local socket is its only listener. The
 * constructor checks that the programs exist, writes both configuration files, forks the daemon
 * and waits for its socket, recording any failure as text; only on success does it point
 * CUPS_SERVER at the socket. The destructor stops the child and puts CUPS_SERVER back as it was.
 * Queues are added by running lpadmin through the shell.
 */
#include "CupsScheduler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kovaconf::testing {

namespace {

const QString daemonPath = QStringLiteral("/usr/sbin/cupsd");

QString lpadminPath() {
    return QStandardPaths::findExecutable(
        QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

} // namespace

CupsScheduler::CupsScheduler()
    : m_savedServer(qgetenv("CUPS_SERVER")) {
    if (!QFile::exists(daemonPath) || lpadminPath().isEmpty()) {
        m_failure =
            QStringLiteral("cupsd or lpadmin is not installed (Debian cups-daemon, cups-client)");
        return;
    }
    writeConfiguration();
    start();
    if (m_failure.isEmpty())
        qputenv("CUPS_SERVER", socketPath().toUtf8());
}

CupsScheduler::~CupsScheduler() {
    if (m_pid > 0) {
        // Stops the daemon and reaps it; m_pid is -1 after a failed fork or when the daemon
        // already ended during the wait.
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_savedServer.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_savedServer);
}

QString CupsScheduler::socketPath() const {
    return m_directory.filePath(QStringLiteral("cups.sock"));
}

void CupsScheduler::writeConfiguration() const {
    const QDir root(m_directory.path());
    // Creates the folders that the files configuration points into.
    for (const char* folder : {"spool", "tmp", "cache", "state", "log"})
        root.mkpath(QString::fromUtf8(folder));
    writeText(root.filePath(QStringLiteral("cupsd.conf")),
              QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(socketPath()));
    // FileDevice Yes lets queues use file: device URIs such as the one addQueueCommand gives.
    writeText(root.filePath(QStringLiteral("cups-files.conf")),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                             "CacheDir %1/cache\nStateDir %1/state\nServerBin /usr/lib/cups\n"
                             "DataDir /usr/share/cups\nAccessLog %1/log/access_log\n"
                             "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                             "FileDevice Yes\n")
                  .arg(root.path()));
}

void CupsScheduler::start() {
    // The paths are converted before fork, so the child only calls execl.
    const QByteArray daemon = daemonPath.toUtf8();
    const QByteArray configuration = m_directory.filePath(QStringLiteral("cupsd.conf")).toUtf8();
    const QByteArray files = m_directory.filePath(QStringLiteral("cups-files.conf")).toUtf8();
    m_pid = fork();
    if (m_pid == 0) {
        // -f keeps cupsd in the foreground, so m_pid is the daemon itself.
        execl(daemon.constData(), "cupsd", "-f", "-c", configuration.constData(), "-s",
              files.constData(), static_cast<char*>(nullptr));
        // _exit, not exit, so the child runs none of the parent's exit handlers when exec fails.
        _exit(127);
    }
    if (m_pid < 0)
        m_failure = QStringLiteral("fork failed");
    else if (!waitForSocket())
        m_failure = QStringLiteral("cupsd did not open its socket; its log: ") + errorLog();
}

QString CupsScheduler::errorLog() const {
    QFile log(m_directory.filePath(QStringLiteral("log/error_log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// The scheduler is ready once its socket exists; it ends at once on a bad configuration.
bool CupsScheduler::waitForSocket() {
    // At most 500 tries 20 ms apart, about ten seconds.
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (QFile::exists(socketPath()))
            return true;
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            // The daemon has already exited and been reaped here, so the destructor must not
            // signal or wait for it.
            m_pid = -1;
            return false;
        }
        QThread::msleep(20);
    }
    return false;
}

QString CupsScheduler::addQueueCommand(const QString& name) {
    // The path and the name are single-quoted; -E enables the queue and -v points it at /dev/null.
    return QStringLiteral("'%1' -p '%2' -E -v file:///dev/null").arg(lpadminPath(), name);
}

bool CupsScheduler::addQueue(const QString& name) const {
    // Succeeds only on exit status 0.
    return QProcess::execute(QStringLiteral("/bin/sh"),
                             {QStringLiteral("-c"), addQueueCommand(name)}) == 0;
}

} // namespace kovaconf::testing
