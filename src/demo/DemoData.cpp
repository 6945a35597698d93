/*
 * Reads the demo files compiled into the Qt resources under :/kovaconf/demo/ and parses their text
 * forms. A missing resource, an empty CSV, or a CSV row whose width differs from the header raises
 * the same damaged-data error.
 */
#include "DemoData.h"

#include "platform/KovaError.h"

#include <QFile>

namespace kovaconf::demo {

namespace {

KovaError damaged(const QString& name) {
    return KovaError(errors::PathFileAccessError,
                     QStringLiteral("Dati dimostrativi danneggiati: ") + name);
}

QStringList textLines(const QString& name) {
    QString text = QString::fromUtf8(demoResource(name));
    // Dropping carriage returns lets CRLF files split like LF ones, and SkipEmptyParts drops blank
    // lines and the trailing newline.
    text.remove(u'\r');
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QByteArray demoResource(const QString& name) {
    QFile file(QStringLiteral(":/kovaconf/demo/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw damaged(name);
    return file.readAll();
}

CsvTable demoCsv(const QString& name) {
    const QStringList lines = textLines(name);
    if (lines.isEmpty())
        throw damaged(name);
    CsvTable table{lines.first().split(u','), {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(u',');
        // Fields are not unquoted, so a comma inside a value changes the count and rejects the
        // file.
        if (fields.size() != table.header.size())
            throw damaged(name);
        table.rows.append(fields);
    }
    return table;
}

QStringList demoSchema(const QString& name) {
    QString statements;
    for (const QString& line : textLines(name)) {
        // Only lines that are wholly comments are dropped. The rest is rejoined and cut at every
        // semicolon, and empty pieces, such as the one after the last statement, are discarded.
        if (!line.trimmed().startsWith(QLatin1String("--")))
            statements += line + u'\n';
    }
    QStringList result;
    for (const QString& statement : statements.split(u';')) {
        if (!statement.trimmed().isEmpty())
            result.append(statement.trimmed());
    }
    return result;
}

} // namespace kovaconf::demo
