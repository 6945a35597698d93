/*
 * Parses and rebuilds connection strings made of Key=Value parts separated by semicolons. parse
 * finds each key up to the next "=" and hands the rest to readValue, which reads a plain value up
 * to ";" or a quoted one through readQuoted. The pairs go into m_entries through setValue, so a
 * repeated key keeps its first place and its last value. value and setValue find keys through
 * indexOf without regard to case, and toString joins the entries again, quoting only the values
 * that need it.
 */
#include "ConnectionString.h"

#include "DatabaseErrors.h"

namespace kovaconf::database {

namespace {

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// Reads a quoted value starting at `position` (on the opening quote); a doubled quote
// stands for itself. Leaves `position` after the closing quote.
QString readQuoted(const QString& text, qsizetype& position) {
    const QChar quote = text.at(position++);
    QString value;
    while (position < text.size()) {
        const QChar c = text.at(position++);
        if (c != quote) {
            value += c;
            continue;
        }
        // A doubled quote stands for one quote. With the text 'it''s', the second quote is
        // followed by another, so it adds one quote and goes on; the reading ends at the last
        // quote with it's.
        if (position < text.size() && text.at(position) == quote) {
            value += quote;
            ++position;
            continue;
        }
        return value;
    }
    // Reached only when the text ends before a closing quote.
    throw errors::invalidArgument(
        QStringLiteral("virgolette non chiuse nella stringa di connessione"));
}

// Reads a value up to the next ";" (or the end), quoted or plain.
QString readValue(const QString& text, qsizetype& position) {
    while (position < text.size() && text.at(position).isSpace())
        ++position;
    if (position < text.size() && isQuote(text.at(position))) {
        const QString value = readQuoted(text, position);
        // After a quoted value only blanks may come before the ";". position stops on the ";"
        // itself, and parse skips it.
        while (position < text.size() && text.at(position) != u';') {
            if (!text.at(position).isSpace())
                throw errors::invalidArgument(QStringLiteral(
                    "testo dopo un valore tra virgolette nella stringa di connessione"));
            ++position;
        }
        return value;
    }
    const qsizetype end = text.indexOf(u';', position);
    const qsizetype stop = end < 0 ? text.size() : end;
    // A plain value is trimmed and can never hold ";". For example, " a b ;c=1" gives "a b", and
    // position is left on the ";".
    const QString value = text.mid(position, stop - position).trimmed();
    position = stop;
    return value;
}

QString quotedIfNeeded(const QString& value) {
    // A value is left bare only if it would read back the same. Quoting always uses double quotes
    // and doubles only the double quotes inside, because a single quote cannot close a
    // double-quoted value. For example, a;b becomes "a;b" and say "x" becomes "say ""x""".
    const bool plain = !value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') &&
                       value == value.trimmed();
    if (plain)
        return value;
    QString escaped = value;
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

ConnectionString ConnectionString::parse(const QString& text) {
    ConnectionString result;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype equals = text.indexOf(u'=', position);
        const qsizetype semicolon = text.indexOf(u';', position);
        // A ";" that comes before any "=" closes a part with no key. Blank parts, as in
        // "a=1;;b=2", are skipped; any other text throws.
        if (semicolon >= 0 && (equals < 0 || semicolon < equals)) {
            if (!text.mid(position, semicolon - position).trimmed().isEmpty())
                throw errors::invalidArgument(
                    QStringLiteral("voce senza \"=\" nella stringa di connessione"));
            position = semicolon + 1;
            continue;
        }
        if (equals < 0) {
            // What is left has no "=". Trailing blanks end the parse, and anything else throws.
            if (!text.mid(position).trimmed().isEmpty())
                throw errors::invalidArgument(
                    QStringLiteral("voce senza \"=\" nella stringa di connessione"));
            break;
        }
        const QString key = text.mid(position, equals - position).trimmed();
        if (key.isEmpty())
            throw errors::invalidArgument(
                QStringLiteral("voce senza nome nella stringa di connessione"));
        position = equals + 1;
        const QString value = readValue(text, position);
        // Steps over the ";" that ended the value, if there is one.
        if (position < text.size())
            ++position;
        // Through setValue, a key given twice, such as "A=1;a=2", keeps the first spelling and
        // place and takes the value 2.
        result.setValue(key, value);
    }
    return result;
}

QString ConnectionString::value(const QString& key) const {
    const qsizetype index = indexOf(key);
    return index < 0 ? QString() : m_entries.at(index).second;
}

void ConnectionString::setValue(const QString& key, const QString& value) {
    const qsizetype index = indexOf(key);
    if (index < 0)
        m_entries.append({key, value});
    else
        m_entries[index].second = value;
}

QString ConnectionString::toString() const {
    QString text;
    for (const auto& [key, value] : m_entries) {
        if (!text.isEmpty())
            text += u';';
        text += key + u'=' + quotedIfNeeded(value);
    }
    return text;
}

qsizetype ConnectionString::indexOf(const QString& key) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // A linear scan; the first entry whose key matches without regard to case wins.
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace kovaconf::database
