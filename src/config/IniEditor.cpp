/*
 * Edits a parsed INI document by splicing byte ranges. Each edit finds the lines it affects
 * through the document's line and section indexes, encodes any new lines in the file's own
 * encoding, and builds the new content in m_result from the untouched bytes before and after. An
 * invalid name or value, a truncated UTF-16 file, or text the encoding cannot hold sets m_refusal
 * and writes nothing. The document is only read, so every edit starts from its bytes and not from
 * an earlier result.
 */
#include "IniEditor.h"

#include <QStringList>

namespace kovaconf::config {

namespace {

// A text that contains CR, LF or NUL cannot be written as part of a single line.
bool breaksLines(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QChar(u'\0'));
}

// A key is refused when it would read back as something else: an "=" would end the name early, and
// a leading ";" or "[" after blanks would make a comment or a section header.
bool isValidKeyName(const QString& key) {
    const QStringView trimmed = trimBlanks(key);
    return !breaksLines(key) && !key.contains(QLatin1Char('=')) && !trimmed.startsWith(u';') &&
           !trimmed.startsWith(u'[');
}

// The first character (a whole surrogate pair counts as one) the encoding cannot store.
QString firstUnrepresentable(const QString& text, const IniEncoding& encoding) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        // A high surrogate followed by a low one is tested as one character, so half of a valid
        // pair is not reported.
        const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                          text.at(index + 1).isLowSurrogate();
        const QString character = text.mid(index, pair ? 2 : 1);
        if (!encoding.encode(character))
            return character;
        if (pair)
            ++index;
    }
    // This is reached only when each character encodes on its own but the whole text did not; the
    // whole text is then named.
    return text;
}

} // namespace

// Stores the Italian reason, which callers read through refusal(), and reports Refused.
IniEditor::Outcome IniEditor::refuse(const QString& reason) {
    m_refusal = reason;
    return Outcome::Refused;
}

IniEditor::Outcome IniEditor::setValue(const QString& section, const QString& key,
                                       const QString& value) {
    // All checks run before any lookup, and a refusal does not touch m_result.
    if (section.isNull() || breaksLines(section))
        return refuse(QStringLiteral("Il nome della sezione non è valido: \"%1\".").arg(section));
    if (key.isNull() || !isValidKeyName(key))
        return refuse(QStringLiteral("Il nome della chiave non è valido: \"%1\".").arg(key));
    if (value.isNull() || breaksLines(value))
        return refuse(QStringLiteral("Il valore non può contenere a capo né caratteri nulli."));
    // An odd byte count leaves a trailing byte that the parser never reads as a unit, so editing
    // such a file is refused.
    if (m_document.encoding().unitSize() == 2 && m_document.bytes().size() % 2 != 0)
        return refuse(QStringLiteral("Il file UTF-16 è troncato (numero dispari di byte): il "
                                     "file non è stato modificato."));

    const IniDocument::Section* found = m_document.findSection(section);
    if (!found)
        return appendSection(trimBlanks(section).toString(), trimBlanks(key).toString(), value);
    const auto keyLine = found->firstKeyLine.constFind(IniDocument::nameKey(key));
    if (keyLine != found->firstKeyLine.cend()) {
        // The key keeps its spelling from the file, already trimmed: "  Path = x" becomes "Path="
        // followed by the new value, with no blanks around "=".
        const QString& spelling = m_document.lines()[static_cast<size_t>(*keyLine)].name;
        return replaceLine(*keyLine, spelling + QLatin1Char('=') + value);
    }
    // lastKeyLine is the header line when the section has no key, so a new key goes right after
    // the last key or the header, before any trailing comments or blank lines.
    return insertAfterLine(found->lastKeyLine,
                           {trimBlanks(key).toString() + QLatin1Char('=') + value});
}

IniEditor::Outcome IniEditor::removeKey(const QString& section, const QString& key) {
    if (section.isNull())
        return refuse(QStringLiteral("Il nome della sezione non è valido: \"\"."));
    const IniDocument::Section* found = m_document.findSection(section);
    if (!found)
        return Outcome::Unchanged;
    const QString wanted = IniDocument::nameKey(key);
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    // Only the first section with this name is scanned; keys in later sections with the same name
    // are kept.
    for (qsizetype index = found->headerLine + 1; index < found->endLine; ++index) {
        const IniDocument::Line& line = m_document.lines()[static_cast<size_t>(index)];
        if (line.kind == IniDocument::LineKind::Key && IniDocument::nameKey(line.name) == wanted)
            ranges.emplace_back(index, index + 1);
    }
    // No match leaves the list empty, and the outcome is Unchanged.
    return removeLines(ranges);
}

IniEditor::Outcome IniEditor::removeSection(const QString& section) {
    if (section.isNull())
        return refuse(QStringLiteral("Il nome della sezione non è valido: \"\"."));
    const QString wanted = IniDocument::nameKey(section);
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    // Sections are visited in file order, so the header-to-endLine ranges come out ascending, as
    // removeLines needs.
    for (const IniDocument::Section& candidate : m_document.sections()) {
        if (IniDocument::nameKey(candidate.name) == wanted)
            ranges.emplace_back(candidate.headerLine, candidate.endLine);
    }
    return removeLines(ranges);
}

// Each text is encoded with CRLF appended. The first text that cannot be encoded stops the edit,
// and the refusal names its first unencodable character; bytes may already hold earlier lines, but
// no result is written.
bool IniEditor::encodeLines(const QStringList& texts, QByteArray& bytes) {
    const IniEncoding& encoding = m_document.encoding();
    for (const QString& text : texts) {
        const std::optional<QByteArray> encoded = encoding.encode(text + QStringLiteral("\r\n"));
        if (encoded) {
            bytes += *encoded;
            continue;
        }
        m_refusal = QStringLiteral("Il carattere \"%1\" non si può scrivere in un file %2: il "
                                   "file non è stato modificato.")
                        .arg(firstUnrepresentable(text, encoding), encoding.name());
        return false;
    }
    return true;
}

// Returns the bytes from the start of the file through the given line. When that line has no line
// end, which can only be the file's last line, the encoding's CRLF is added so that appended text
// starts on a new line.
QByteArray IniEditor::terminatedUpTo(qsizetype lineIndex) const {
    const IniDocument::Line& line = m_document.lines()[static_cast<size_t>(lineIndex)];
    QByteArray prefix = m_document.bytes().left(line.end);
    if (line.contentEnd == line.end)
        prefix += m_document.encoding().lineEnd();
    return prefix;
}

IniEditor::Outcome IniEditor::replaceLine(qsizetype lineIndex, const QString& text) {
    const IniDocument::Line& line = m_document.lines()[static_cast<size_t>(lineIndex)];
    const QByteArray& bytes = m_document.bytes();
    const std::optional<QByteArray> encoded = m_document.encoding().encode(text);
    // When the new text encodes to exactly the line's current content, nothing is rebuilt and the
    // outcome is Unchanged.
    if (encoded && *encoded == bytes.mid(line.begin, line.contentEnd - line.begin))
        return Outcome::Unchanged;
    QByteArray replacement;
    if (!encodeLines({text}, replacement))
        return Outcome::Refused;
    // The replacement carries its own CRLF and replaces the old line end too, so a line ending in
    // LF alone becomes CRLF, and a last line without an end gains one.
    m_result = bytes.left(line.begin) + replacement + bytes.mid(line.end);
    return Outcome::Changed;
}

IniEditor::Outcome IniEditor::insertAfterLine(qsizetype lineIndex, const QStringList& texts) {
    QByteArray inserted;
    if (!encodeLines(texts, inserted))
        return Outcome::Refused;
    const QByteArray prefix = terminatedUpTo(lineIndex);
    // The rest of the file starts after the line's end, which is the file size when terminatedUpTo
    // had to add a line end.
    const qsizetype rest = m_document.lines()[static_cast<size_t>(lineIndex)].end;
    m_result = prefix + inserted + m_document.bytes().mid(rest);
    return Outcome::Changed;
}

IniEditor::Outcome IniEditor::appendSection(const QString& section, const QString& key,
                                            const QString& value) {
    // As on Windows, the header follows the file's last line directly: no blank line is added.
    const auto& lines = m_document.lines();
    QStringList texts;
    texts.append(QLatin1Char('[') + section + QLatin1Char(']'));
    texts.append(key + QLatin1Char('=') + value);
    QByteArray appended;
    if (!encodeLines(texts, appended))
        return Outcome::Refused;
    // With no lines, the document's bytes, such as a lone byte order mark, are kept before the new
    // section.
    if (lines.empty())
        m_result = m_document.bytes();
    else
        m_result = terminatedUpTo(static_cast<qsizetype>(lines.size()) - 1);
    m_result += appended;
    return Outcome::Changed;
}

IniEditor::Outcome
IniEditor::removeLines(const std::vector<std::pair<qsizetype, qsizetype>>& ranges) {
    if (ranges.empty())
        return Outcome::Unchanged;
    const auto& lines = m_document.lines();
    const QByteArray& bytes = m_document.bytes();
    m_result.clear();
    qsizetype kept = 0;
    for (const auto& [first, last] : ranges) {
        const qsizetype from = lines[static_cast<size_t>(first)].begin;
        m_result += bytes.mid(kept, from - kept);
        kept = lines[static_cast<size_t>(last - 1)].end;
    }
    m_result += bytes.mid(kept);
    return Outcome::Changed;
}

} // namespace kovaconf::config
