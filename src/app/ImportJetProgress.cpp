/*
 * Draws a conversion's progress on the terminal as one rewritten line per table. tableStarted
 * closes any open line, records the table's name and row total, and draws "0 di N". rowsCopied
 * redraws that line with the new count, and finish ends it. m_lineOpen makes sure each table's
 * line gets exactly one newline, and only on a terminal.
 */
#include "ImportJetProgress.h"

#include <cstdio>
#include <unistd.h>

namespace kovaconf::app {

namespace {

void writeRaw(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The line has no newline, so it is flushed here; otherwise a line-buffered terminal would not
    // show it.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

ImportJetProgress::ImportJetProgress()
    : m_terminal(::isatty(STDOUT_FILENO) == 1) {}

void ImportJetProgress::tableStarted(const QString& name, qint64 rows) {
    finish();
    m_table = name;
    m_total = rows;
    m_lineOpen = true;
    show(0);
}

void ImportJetProgress::rowsCopied(qint64 rows) {
    show(rows);
}

void ImportJetProgress::finish() {
    if (m_terminal && m_lineOpen)
        writeRaw(QStringLiteral("\n"));
    m_lineOpen = false;
}

void ImportJetProgress::show(qint64 rows) {
    if (!m_terminal)
        return;
    // Carriage return and "erase to the end of the line": the table's line is rewritten.
    writeRaw(QStringLiteral("\r  ") + m_table + QStringLiteral(": ") + QString::number(rows) +
             QStringLiteral(" di ") + QString::number(m_total) + QStringLiteral(" righe\x1b[K"));
}

} // namespace kovaconf::app
