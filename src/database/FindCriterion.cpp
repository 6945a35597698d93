/*
 * Parses the single Find criterion form that is supported into its column and prefix.
 */
#include "FindCriterion.h"

#include "DatabaseErrors.h"

#include <QRegularExpression>

namespace kovaconf::database {

namespace {

const QRegularExpression& criterionPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*\[([^\]]+)\]\s+like\s+'((?:[^']|'')*)%'\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

FindCriterion parseFindCriterion(const QString& criterion) {
    const QRegularExpressionMatch match = criterionPattern().match(criterion);
    if (!match.hasMatch())
        throw errors::invalidArgument(QStringLiteral("criterio di ricerca non supportato"));
    QString prefix = match.captured(2);
    // For example, [Nome] like 'D''A%' gives the column Nome and the prefix D'A.
    prefix.replace(QStringLiteral("''"), QStringLiteral("'"));
    return {match.captured(1), prefix};
}

} // namespace kovaconf::database
