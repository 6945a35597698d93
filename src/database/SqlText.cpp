/*
 * Quotes an SQL identifier: the name a"b becomes "a""b".
 */
#include "SqlText.h"

namespace kovaconf::database {

QString quoteIdentifier(const QString& name) {
    QString escaped = name;
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace kovaconf::database
