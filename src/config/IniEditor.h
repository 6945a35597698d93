// The edits of the profile writer on a parsed INI file: set a value, remove a key,
// remove a section. Lines the edit does not touch keep their exact bytes.
#pragma once

#include "IniDocument.h"

#include <QByteArray>
#include <QString>

namespace kovaconf::config {

class IniEditor {
public:
    enum class Outcome { Unchanged, Changed, Refused };

    explicit IniEditor(const IniDocument& document)
        : m_document(document) {}

    // Replaces the value of the first such key of the first such section, or adds the key
    // after the last key of the section, or the section at the end of the file.
    Outcome setValue(const QString& section, const QString& key, const QString& value);

    // Removes every line of the key in the first such section (duplicates included, so
    // that no later one becomes visible).
    Outcome removeKey(const QString& section, const QString& key);

    // Removes every section of that name with all its lines.
    Outcome removeSection(const QString& section);

    // The new content of the file after a Changed outcome.
    const QByteArray& result() const { return m_result; }

    // Why the edit was refused, in Italian.
    const QString& refusal() const { return m_refusal; }

private:
    Outcome refuse(const QString& reason);
    bool encodeLines(const QStringList& texts, QByteArray& bytes);
    Outcome replaceLine(qsizetype lineIndex, const QString& text);
    Outcome insertAfterLine(qsizetype lineIndex, const QStringList& texts);
    Outcome appendSection(const QString& section, const QString& key, const QString& value);
    Outcome removeLines(const std::vector<std::pair<qsizetype, qsizetype>>& ranges);
    QByteArray terminatedUpTo(qsizetype lineIndex) const;

    const IniDocument& m_document;
    QByteArray m_result;
    QString m_refusal;
};

} // namespace kovaconf::config
