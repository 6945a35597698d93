// The progress of `kovaconf import-jet` on a terminal: one line per table, rewritten in place
// as rows are copied and ended when the next table starts or the file is done.
#include "app/ImportJetProgress.h"

#include <QByteArray>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Standard output goes to a pseudo-terminal while the object lives.
class TerminalOutput {
public:
    TerminalOutput() {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        EXPECT_EQ(::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr), 0);
        ::dup2(m_slave, STDOUT_FILENO);
    }
    ~TerminalOutput() {
        restore();
        ::close(m_master);
        ::close(m_slave);
    }
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    QByteArray written() {
        restore();
        ::fcntl(m_master, F_SETFL, O_NONBLOCK);
        QByteArray bytes;
        char buffer[1024];
        for (ssize_t got; (got = ::read(m_master, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, got);
        return bytes;
    }

private:
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    int m_saved = -1;
    int m_master = -1;
    int m_slave = -1;
};

TEST(ImportJetProgress, OneLinePerTableRewrittenInPlaceOnATerminal) {
    TerminalOutput terminal;
    {
        kovaconf::app::ImportJetProgress progress;
        progress.tableStarted(QStringLiteral("TAB_COMUNI"), 1500);
        progress.rowsCopied(500);
        progress.rowsCopied(1500);
        progress.tableStarted(QStringLiteral("Tabella vuota"), 0);
        progress.finish();
    }
    // The terminal turns each line end into a carriage return and a line feed.
    EXPECT_EQ(terminal.written(), QByteArray("\r  TAB_COMUNI: 0 di 1500 righe\x1b[K"
                                             "\r  TAB_COMUNI: 500 di 1500 righe\x1b[K"
                                             "\r  TAB_COMUNI: 1500 di 1500 righe\x1b[K\r\n"
                                             "\r  Tabella vuota: 0 di 0 righe\x1b[K\r\n"));
}

} // namespace
