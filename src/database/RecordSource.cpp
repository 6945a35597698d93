/*
 * Checks a record source against the one statement shape it accepts, then takes the table name and
 * a row-id statement from it. The pattern is compiled once and shared. The id statement is the
 * original text with its first asterisk replaced by rowid, so any WHERE and ORDER BY clauses stay
 * as they were.
 */
#include "RecordSource.h"

#include "DatabaseErrors.h"

#include <QRegularExpression>

namespace kovaconf::database {

namespace {

const QRegularExpression& recordSourcePattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+(\[[^\]]+\]|"[^"]+"|[A-Za-z_][A-Za-z0-9_]*))"
                       R"((\s+(WHERE|ORDER\s+BY)\b.*)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// The table capture is bracketed, double-quoted or bare, and only the first two lose their first
// and last characters: "[Tab 1]" gives "Tab 1", while Tab1 stays Tab1.
QString unquotedName(const QString& name) {
    const bool quoted = name.startsWith(u'[') || name.startsWith(u'"');
    return quoted ? name.mid(1, name.size() - 2) : name;
}

} // namespace

TableSource parseRecordSource(const QString& statement) {
    const QRegularExpressionMatch match = recordSourcePattern().match(statement);
    if (!match.hasMatch())
        throw errors::invalidArgument(QStringLiteral("origine record non aggiornabile"));
    // The pattern allows nothing but SELECT and spaces before the asterisk, so the first '*' is
    // that one: "SELECT * FROM [T] ORDER BY a" becomes "SELECT rowid FROM [T] ORDER BY a".
    const qsizetype star = statement.indexOf(u'*');
    return {unquotedName(match.captured(1)),
            statement.left(star) + QStringLiteral("rowid") + statement.mid(star + 1)};
}

} // namespace kovaconf::database
