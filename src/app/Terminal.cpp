/*
 * Both functions write the text as UTF-8 plus a newline and flush at once, keeping output and
 * error lines in order on a shared terminal.
 */
#include "Terminal.h"

#include <cstdio>

namespace kovaconf::app {

namespace {

void writeLine(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void printLine(const QString& text) {
    writeLine(stdout, text);
}

void printError(const QString& text) {
    writeLine(stderr, text);
}

} // namespace kovaconf::app
