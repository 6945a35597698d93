// One INI file parsed as Windows reads it: its raw bytes, its lines (with their byte
// ranges, kept for rewriting) and an index of the first section and first key by name.
#pragma once

#include "IniEncoding.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace kovaconf::config {

class IniDocument {
public:
    enum class LineKind { Other, Comment, Blank, Section, Key };

    struct Line {
        qsizetype begin = 0;      // first byte of the line
        qsizetype contentEnd = 0; // first byte of the line end (== end when it has none)
        qsizetype end = 0;        // first byte after the line end
        LineKind kind = LineKind::Other;
        QString name;  // key lines: the key as spelt in the file, trimmed
        QString value; // key lines: the value trimmed and without one outer quote pair
    };

    struct Section {
        QString name;              // as spelt in the file, trimmed
        qsizetype headerLine = 0;  // index of the "[name]" line
        qsizetype endLine = 0;     // index of the first line after the section
        qsizetype lastKeyLine = 0; // index of its last key line, headerLine when it has none
        QHash<QString, qsizetype> firstKeyLine; // case-folded key -> first key line
    };

    // Never fails: any bytes give a document (lines that are neither a section header
    // nor a key inside a section are kept and ignored).
    static IniDocument parse(const QByteArray& bytes);

    const QByteArray& bytes() const { return m_bytes; }
    const IniEncoding& encoding() const { return m_encoding; }
    const std::vector<Line>& lines() const { return m_lines; }
    const std::vector<Section>& sections() const { return m_sections; }

    // The first section with this name (compared without regard to case, blanks trimmed).
    const Section* findSection(const QString& name) const;

    // The value of the first such key in the first such section.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // The form under which names are compared.
    static QString nameKey(const QString& name);

private:
    explicit IniDocument(const QByteArray& bytes);
    void splitLines();
    void classifyLines();
    void addSection(const QString& name, qsizetype headerLine);
    char16_t unitAt(qsizetype unitIndex) const;
    // The offset of the first such unit in [from, to) (both on unit boundaries), or `to`.
    qsizetype findUnit(qsizetype from, qsizetype to, char16_t wanted) const;

    QByteArray m_bytes;
    IniEncoding m_encoding;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    QHash<QString, qsizetype> m_firstSection; // case-folded name -> index in m_sections
};

// Blanks and tabs, the characters trimmed around names and values.
QStringView trimBlanks(QStringView text);

} // namespace kovaconf::config
