/*
 * Trims spaces, and no other characters, from both ends of a text.
 */
#include "Blanks.h"

namespace kovaconf::config {

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text.at(first) == QLatin1Char(' '))
        ++first;
    while (end > first && text.at(end - 1) == QLatin1Char(' '))
        --end;
    // An all-space text leaves first equal to end, which gives an empty result.
    return text.mid(first, end - first);
}

} // namespace kovaconf::config
