// A private CUPS scheduler for one test: Debian's cupsd with its own configuration, spool
// and local socket in a temporary directory, stopped when the object goes. Clients of the
// test process (and the programs it starts) reach it through CUPS_SERVER.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

namespace kovaconf::testing {

class CupsScheduler {
public:
    CupsScheduler();
    ~CupsScheduler();
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    // Empty when the scheduler runs; else why it could not be started.
    const QString& failure() const { return m_failure; }
    QString socketPath() const;

    // The shell command that adds a queue printing to nothing, as a user adds a printer.
    static QString addQueueCommand(const QString& name);
    bool addQueue(const QString& name) const;

private:
    void writeConfiguration() const;
    void start();
    bool waitForSocket();
    QString errorLog() const;

    QTemporaryDir m_directory;
    QString m_failure;
    pid_t m_pid = -1;
    QByteArray m_savedServer;
};

} // namespace kovaconf::testing
