// ADO-style connection strings: "Key=Value;Key=Value", keys without regard to case,
// values optionally quoted. Parsing, lookup, assignment and the text form.
#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace kovaconf::database {

class ConnectionString {
public:
    ConnectionString() = default;

    // Parses a connection string; throws KovaError on an unterminated quote or a
    // part without "=".
    static ConnectionString parse(const QString& text);

    // The value of a key (compared without regard to case); empty when absent.
    QString value(const QString& key) const;

    // Replaces the value of an existing key (keeping its place and spelling) or
    // appends the key.
    void setValue(const QString& key, const QString& value);

    // The text form; a value holding ";", a quote or surrounding blanks is quoted.
    QString toString() const;

private:
    qsizetype indexOf(const QString& key) const;

    QList<std::pair<QString, QString>> m_entries;
};

} // namespace kovaconf::database
