#include "IniDocument.h"

#include <QStringDecoder>

namespace kovaconf::config {

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// One matching outer pair of double or single quotes is not part of the value.
QString unquoted(QStringView value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2).toString();
    return value.toString();
}

} // namespace

QStringView trimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text.at(first).unicode()))
        ++first;
    while (last > first && isBlank(text.at(last - 1).unicode()))
        --last;
    return text.sliced(first, last - first);
}

IniDocument::IniDocument(const QByteArray& bytes)
    : m_bytes(bytes)
    , m_encoding(IniEncoding::detect(bytes)) {}

IniDocument IniDocument::parse(const QByteArray& bytes) {
    IniDocument document(bytes);
    document.splitLines();
    document.classifyLines();
    return document;
}

// Every read folds its section and key names: plain ASCII names, nearly all of them, are
// folded in one pass without Unicode's tables.
QString IniDocument::nameKey(const QString& name) {
    const QStringView trimmed = trimBlanks(name);
    QString key(trimmed.size(), Qt::Uninitialized);
    QChar* folded = key.data();
    for (qsizetype index = 0; index < trimmed.size(); ++index) {
        const char16_t unit = trimmed[index].unicode();
        if (unit >= 0x80)
            return trimmed.toString().toCaseFolded();
        folded[index] = QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
    }
    return key;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const {
    const auto found = m_firstSection.constFind(nameKey(name));
    return found == m_firstSection.cend() ? nullptr : &m_sections[static_cast<size_t>(*found)];
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    if (section.isNull() || key.isNull())
        return std::nullopt;
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const auto line = found->firstKeyLine.constFind(nameKey(key));
    if (line == found->firstKeyLine.cend())
        return std::nullopt;
    return m_lines[static_cast<size_t>(*line)].value;
}

char16_t IniDocument::unitAt(qsizetype offset) const {
    return m_encoding.unitAt(m_bytes, offset);
}

qsizetype IniDocument::findUnit(qsizetype from, qsizetype to, char16_t wanted) const {
    // A single-byte file is searched by the library, the bytes of ASCII characters being never
    // part of another character in the encodings read.
    if (m_encoding.unitSize() == 1) {
        const qsizetype found =
            QByteArrayView(m_bytes).sliced(from, to - from).indexOf(static_cast<char>(wanted));
        return found < 0 ? to : from + found;
    }
    for (qsizetype offset = from; offset < to; offset += m_encoding.unitSize()) {
        if (unitAt(offset) == wanted)
            return offset;
    }
    return to;
}

void IniDocument::splitLines() {
    const qsizetype unit = m_encoding.unitSize();
    const qsizetype size = m_bytes.size();
    const qsizetype first = m_encoding.byteOrderMarkSize();
    // A trailing odd byte of a UTF-16 file is no unit: it ends the last line.
    const qsizetype unitsEnd = first + (size - first) / unit * unit;
    qsizetype lineBegin = first;
    // The next LF, looked for again only once passed, so that a file whose lines end in CR
    // alone is not searched to its end for every line.
    qsizetype nextLineFeed = -1;
    while (lineBegin < unitsEnd) {
        if (nextLineFeed < lineBegin)
            nextLineFeed = findUnit(lineBegin, unitsEnd, u'\n');
        const qsizetype contentEnd = findUnit(lineBegin, nextLineFeed, u'\r');
        if (contentEnd == unitsEnd)
            break;
        qsizetype next = contentEnd + unit;
        if (contentEnd != nextLineFeed && next == nextLineFeed)
            next += unit;
        m_lines.push_back(Line{lineBegin, contentEnd, next, LineKind::Other, {}, {}});
        lineBegin = next;
    }
    if (lineBegin < size)
        m_lines.push_back(Line{lineBegin, size, size, LineKind::Other, {}, {}});
}

void IniDocument::classifyLines() {
    const qsizetype unit = m_encoding.unitSize();
    // A single-byte code page gives one character per byte: the file is decoded at once
    // and viewed in slices, instead of calling the converter for every name and value.
    const bool singleByte = m_encoding.kind() == IniEncoding::Kind::Windows1252;
    const QString whole = singleByte ? m_encoding.decode(m_bytes) : QString();
    QStringDecoder decoder = singleByte ? QStringDecoder() : m_encoding.decoder();
    QString decoded;
    // The text of a byte range, valid until the next call; names and values are copied out
    // of it once, trimmed.
    const auto text = [&](qsizetype from, qsizetype to) -> QStringView {
        if (singleByte)
            return QStringView(whole).sliced(from, to - from);
        decoded = decoder.decode(QByteArrayView(m_bytes).sliced(from, to - from));
        return decoded;
    };
    const auto closeSection = [&](qsizetype lineIndex) {
        if (!m_sections.empty())
            m_sections.back().endLine = lineIndex;
    };

    for (qsizetype index = 0; index < static_cast<qsizetype>(m_lines.size()); ++index) {
        Line& line = m_lines[static_cast<size_t>(index)];
        // A trailing odd byte of a UTF-16 file is kept but never read as a unit.
        const qsizetype end = line.begin + (line.contentEnd - line.begin) / unit * unit;
        qsizetype first = line.begin;
        while (first < end && isBlank(unitAt(first)))
            first += unit;
        if (first == end) {
            line.kind = LineKind::Blank;
            continue;
        }
        const char16_t lead = unitAt(first);
        if (lead == u';') {
            line.kind = LineKind::Comment;
            continue;
        }
        if (lead == u'[') {
            qsizetype close = end - unit;
            while (close > first && unitAt(close) != u']')
                close -= unit;
            // As on Windows, a header without "]" names its section by the rest of the line.
            const qsizetype nameEnd = close > first ? close : end;
            line.kind = LineKind::Section;
            closeSection(index);
            addSection(trimBlanks(text(first + unit, nameEnd)).toString(), index);
            continue;
        }
        if (m_sections.empty())
            continue;
        const qsizetype equals = findUnit(first, end, u'=');
        if (equals == end)
            continue;
        line.kind = LineKind::Key;
        line.name = trimBlanks(text(line.begin, equals)).toString();
        line.value = unquoted(trimBlanks(text(equals + unit, end)));
        Section& section = m_sections.back();
        section.lastKeyLine = index;
        const QString key = nameKey(line.name);
        if (!section.firstKeyLine.contains(key))
            section.firstKeyLine.insert(key, index);
    }
}

void IniDocument::addSection(const QString& name, qsizetype headerLine) {
    const QString key = nameKey(name);
    if (!m_firstSection.contains(key))
        m_firstSection.insert(key, static_cast<qsizetype>(m_sections.size()));
    Section section;
    section.name = name;
    section.headerLine = headerLine;
    section.endLine = static_cast<qsizetype>(m_lines.size());
    section.lastKeyLine = headerLine;
    m_sections.push_back(std::move(section));
}

} // namespace kovaconf::config
