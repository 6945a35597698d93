/*
 * Turns a "description|pattern|..." filter into Qt name filters. The text is split on "|" and
 * taken in description/pattern pairs. Each pattern list is split on ";" and expanded, and each
 * description loses its own parenthesized list before the new one is appended.
 */
#include "FileFilter.h"

namespace kovaconf::widgets {

namespace {

// The description without a pattern list in parentheses at its end.
QString bareDescription(const QString& description) {
    QString text = description.trimmed();
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    // A text that starts with "(" is kept as it is, so this step never empties the description.
    if (open > 0 && text.endsWith(QLatin1Char(')')))
        text = text.left(open).trimmed();
    return text;
}

QStringList qtPatterns(const QString& patterns) {
    QStringList result;
    for (const QString& part : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
            result.append(QStringLiteral("*"));
            continue;
        }
        result.append(pattern.toLower());
        // A pattern without letters, such as "*.123", is added only once.
        if (pattern.toUpper() != pattern.toLower())
            result.append(pattern.toUpper());
    }
    result.removeDuplicates();
    return result;
}

} // namespace

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // A final description without a pattern is dropped, and so is a pair whose patterns are all
    // blank.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = qtPatterns(parts.at(i + 1));
        if (patterns.isEmpty())
            continue;
        filters.append(bareDescription(parts.at(i)) + QStringLiteral(" (") +
                       patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

} // namespace kovaconf::widgets
