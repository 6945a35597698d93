#include "RegFileFormat.h"

#include "Windows1252.h"

#include <optional>

namespace kovaconf::platform::registry {

namespace {

constexpr QByteArrayView kHeader = "REGEDIT4";
constexpr QByteArrayView kHeader5 = "Windows Registry Editor Version 5.00";
constexpr QByteArrayView kUtf16Mark = "\xFF\xFE";
constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";
constexpr QByteArrayView kRootName = "HKEY_LOCAL_MACHINE";
constexpr qsizetype kMaxKeyName = 255;
constexpr qsizetype kHexLineWidth = 76;

// Hands out the lines of the file with their numbers; CRLF, LF and CR all end a line.
class LineReader {
public:
    explicit LineReader(QByteArrayView text)
        : m_text(text) {}

    bool next(QByteArrayView* line) {
        if (m_position >= m_text.size())
            return false;
        qsizetype end = m_position;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        *line = m_text.sliced(m_position, end - m_position);
        m_position = end;
        if (m_position < m_text.size() && m_text[m_position] == '\r')
            ++m_position;
        if (m_position < m_text.size() && m_text[m_position] == '\n')
            ++m_position;
        ++m_number;
        return true;
    }

    qsizetype number() const { return m_number; }

private:
    QByteArrayView m_text;
    qsizetype m_position = 0;
    qsizetype m_number = 0;
};

bool hasLineEnd(QStringView name) {
    return name.contains(u'\r') || name.contains(u'\n');
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A number of 1 to 8 hex digits and nothing else.
std::optional<std::uint32_t> parseHexNumber(QByteArrayView digits) {
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    return number;
}

// "01,ab, 7f": comma-separated bytes of one or two hex digits.
std::optional<QByteArray> parseHexBytes(QByteArrayView list) {
    QByteArray bytes;
    list = list.trimmed();
    if (list.isEmpty())
        return bytes;
    bytes.reserve(list.size() / 3 + 1);
    qsizetype start = 0;
    while (start <= list.size()) {
        qsizetype comma = list.indexOf(',', start);
        if (comma < 0)
            comma = list.size();
        const std::optional<std::uint32_t> byte =
            parseHexNumber(list.sliced(start, comma - start).trimmed());
        if (!byte || *byte > 0xFF)
            return std::nullopt;
        bytes.append(static_cast<char>(*byte));
        start = comma + 1;
    }
    return bytes;
}

// A quoted string starting at text[0] == '"', with \\ and \" escapes. Returns the
// unescaped bytes and sets *end just past the closing quote.
std::optional<QByteArray> parseQuoted(QByteArrayView text, qsizetype* end) {
    QByteArray bytes;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            *end = i + 1;
            return bytes;
        }
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"'))
            ++i;
        bytes.append(text[i]);
    }
    return std::nullopt;
}

// The string types, whose hex form holds UTF-16LE text in a Version 5.00 file.
bool isTextType(std::uint32_t type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

QByteArray utf16Bytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QString fromUtf16Bytes(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return text;
}

// The reader of one file: the current key, the form of its hex text, and the first failure.
class Parser {
public:
    Parser(QByteArrayView text, RegFileKind kind)
        : m_reader(text)
        , m_kind(kind) {}

    RegFileContents run();

private:
    bool fail(const QString& reason) {
        if (m_error.isEmpty()) {
            m_error = reason;
            m_errorLine = m_lineOfEntry;
        }
        return false;
    }

    bool parseLine(QByteArrayView line);
    bool parseKeyLine(QByteArrayView line);
    bool parseValueLine(QByteArrayView line);
    std::optional<RegistryValue> parseData(QByteArrayView data);
    std::optional<QByteArray> readHexList(QByteArrayView first);
    std::optional<QByteArray> hexText(std::uint32_t type, QByteArray bytes);

    LineReader m_reader;
    RegFileKind m_kind;
    std::unique_ptr<RegistryKey> m_root = std::make_unique<RegistryKey>();
    RegistryKey* m_current = nullptr;
    bool m_headerSeen = false;
    qsizetype m_lineOfEntry = 0;
    QString m_error;
    qsizetype m_errorLine = 0;
};

RegFileContents Parser::run() {
    QByteArrayView line;
    while (m_reader.next(&line)) {
        m_lineOfEntry = m_reader.number();
        if (!parseLine(line.trimmed()))
            return {nullptr, m_kind, m_error, m_errorLine};
    }
    return {std::move(m_root), m_kind, {}, 0};
}

bool Parser::parseLine(QByteArrayView line) {
    if (line.isEmpty() || line.startsWith(';'))
        return true;
    const QByteArrayView header = m_kind == RegFileKind::Version5 ? kHeader5 : kHeader;
    if (!m_headerSeen) {
        m_headerSeen = true;
        if (line == header)
            return true;
        if (line == kHeader5)
            return fail(QStringLiteral("un file \"Windows Registry Editor Version 5.00\" deve "
                                       "essere in UTF-16 con il segno di ordine dei byte"));
        return fail(QStringLiteral("manca l'intestazione ") + QString::fromLatin1(header));
    }
    if (line.startsWith('['))
        return parseKeyLine(line);
    return parseValueLine(line);
}

// The path of a "[HKEY_LOCAL_MACHINE\...]" line below the root; nullopt for another root
// or an invalid name.
std::optional<QStringList> parseKeyPath(QByteArrayView inner) {
    const QString path = fromWindows1252(inner);
    QStringList components;
    bool first = true;
    for (const QStringView part : QStringView(path).split(u'\\')) {
        if (first) {
            if (part.compare(QLatin1String(kRootName), Qt::CaseInsensitive) != 0)
                return std::nullopt;
            first = false;
            continue;
        }
        if (part.isEmpty())
            continue;
        if (part.size() > kMaxKeyName || components.size() == kMaxKeyDepth)
            return std::nullopt;
        components.append(part.toString());
    }
    return components;
}

bool Parser::parseKeyLine(QByteArrayView line) {
    if (!line.endsWith(']') || line.size() < 2)
        return fail(QStringLiteral("il nome della chiave non termina con ]"));
    QByteArrayView inner = line.sliced(1, line.size() - 2);
    const bool remove = inner.startsWith('-');
    if (remove)
        inner = inner.sliced(1);
    const std::optional<QStringList> path = parseKeyPath(inner);
    if (!path)
        return fail(QStringLiteral("la chiave non è sotto HKEY_LOCAL_MACHINE o ha un nome "
                                   "troppo lungo"));
    m_current = nullptr;
    if (remove) {
        RegistryKey* parent = m_root.get();
        for (qsizetype i = 0; parent && i + 1 < path->size(); ++i)
            parent = parent->child(path->at(i));
        if (parent && !path->isEmpty())
            parent->removeChild(path->last());
        return true;
    }
    RegistryKey* key = m_root.get();
    for (const QString& component : *path)
        key = key->ensureChild(component);
    m_current = key;
    return true;
}

// One `"name"=data` or `@=data` line of the current key.
bool Parser::parseValueLine(QByteArrayView line) {
    if (!m_current)
        return fail(QStringLiteral("il valore non appartiene ad alcuna chiave"));
    QString name;
    qsizetype position = 0;
    if (line.startsWith('@')) {
        position = 1;
    } else {
        std::optional<QByteArray> quoted =
            line.startsWith('"') ? parseQuoted(line, &position) : std::nullopt;
        if (!quoted)
            return fail(QStringLiteral("il nome del valore non è tra virgolette"));
        name = fromWindows1252(*quoted);
    }
    QByteArrayView rest = line.sliced(position).trimmed();
    if (!rest.startsWith('='))
        return fail(QStringLiteral("manca il segno = dopo il nome del valore"));
    rest = rest.sliced(1).trimmed();
    if (rest == "-") {
        m_current->removeValue(name);
        return true;
    }
    std::optional<RegistryValue> value = parseData(rest);
    if (!value)
        return false;
    m_current->setValue(name, std::move(*value));
    return true;
}

// The value of `data` (what follows "="); nullopt, with the failure noted, for a malformed one.
std::optional<RegistryValue> Parser::parseData(QByteArrayView data) {
    if (data.startsWith('"')) {
        qsizetype end = 0;
        std::optional<QByteArray> text = parseQuoted(data, &end);
        if (!text) {
            fail(QStringLiteral("la stringa non è chiusa da virgolette"));
            return std::nullopt;
        }
        if (!data.sliced(end).trimmed().isEmpty()) {
            fail(QStringLiteral("testo dopo la stringa chiusa"));
            return std::nullopt;
        }
        text->append('\0');
        return RegistryValue{REG_SZ, *text};
    }
    const QByteArray lower =
        data.first(std::min<qsizetype>(data.size(), 16)).toByteArray().toLower();
    if (lower.startsWith("dword:")) {
        const std::optional<std::uint32_t> number = parseHexNumber(data.sliced(6).trimmed());
        if (!number) {
            fail(QStringLiteral("il numero dword non è di 1-8 cifre esadecimali"));
            return std::nullopt;
        }
        return dwordValue(*number);
    }
    std::uint32_t type = REG_BINARY;
    qsizetype listStart = 0;
    if (lower.startsWith("hex:")) {
        listStart = 4;
    } else if (lower.startsWith("hex(")) {
        const qsizetype close = data.indexOf("):");
        const std::optional<std::uint32_t> number =
            close < 0 ? std::nullopt : parseHexNumber(data.sliced(4, close - 4));
        if (!number) {
            fail(QStringLiteral("il tipo hex(...) non è valido"));
            return std::nullopt;
        }
        type = *number;
        listStart = close + 2;
    } else {
        fail(QStringLiteral("il dato non è una stringa, un dword né un elenco esadecimale"));
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = readHexList(data.sliced(listStart));
    if (!bytes)
        return std::nullopt;
    bytes = hexText(type, std::move(*bytes));
    if (!bytes)
        return std::nullopt;
    return RegistryValue{type, *bytes};
}

// The bytes of a hex list, joining continuation lines ending in "\".
std::optional<QByteArray> Parser::readHexList(QByteArrayView first) {
    QByteArray joined = first.trimmed().toByteArray();
    QByteArrayView line;
    while (joined.endsWith('\\')) {
        joined.chop(1);
        if (!m_reader.next(&line)) {
            fail(QStringLiteral("l'elenco esadecimale continua oltre la fine del file"));
            return std::nullopt;
        }
        joined.append(line.trimmed());
    }
    std::optional<QByteArray> bytes = parseHexBytes(joined);
    if (!bytes)
        fail(QStringLiteral("l'elenco esadecimale non è valido"));
    return bytes;
}

// In a Version 5.00 file the hex form of a string type is UTF-16LE; the registry holds the
// Windows-1252 bytes the "A" functions deliver.
std::optional<QByteArray> Parser::hexText(std::uint32_t type, QByteArray bytes) {
    if (m_kind != RegFileKind::Version5 || !isTextType(type))
        return bytes;
    if (bytes.size() % 2 != 0) {
        fail(QStringLiteral("il testo UTF-16 del valore ha un numero dispari di byte"));
        return std::nullopt;
    }
    std::optional<QByteArray> narrow = toWindows1252(fromUtf16Bytes(bytes));
    if (!narrow)
        fail(QStringLiteral("il valore contiene caratteri che Windows-1252 non ha"));
    return narrow;
}

// The UTF-16LE text of a Version 5.00 file as Windows-1252 lines, one "\n" after each, so
// that line numbers stay those of the file.
std::optional<QByteArray> narrowLines(const QString& text, qsizetype* failedLine) {
    QByteArray narrow;
    narrow.reserve(text.size());
    qsizetype number = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        ++number;
        const std::optional<QByteArray> line =
            toWindows1252(QStringView(text).sliced(start, end - start));
        if (!line) {
            *failedLine = number;
            return std::nullopt;
        }
        narrow.append(*line);
        narrow.append('\n');
        if (end < text.size() && text[end] == u'\r')
            ++end;
        if (end < text.size() && text[end] == u'\n')
            ++end;
        start = end;
    }
    return narrow;
}

RegFileContents parseVersion5(QByteArrayView bytes) {
    if (bytes.size() % 2 != 0)
        return {nullptr, RegFileKind::Version5,
                QStringLiteral("il testo UTF-16 ha un numero dispari di byte"), 1};
    qsizetype failedLine = 0;
    const std::optional<QByteArray> narrow = narrowLines(fromUtf16Bytes(bytes), &failedLine);
    if (!narrow)
        return {nullptr, RegFileKind::Version5,
                QStringLiteral("la riga contiene caratteri che Windows-1252 non ha"), failedLine};
    return Parser(*narrow, RegFileKind::Version5).run();
}

QByteArray escapedQuoted(QByteArrayView bytes) {
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out.append('"');
    for (const char c : bytes) {
        if (c == '\\' || c == '"')
            out.append('\\');
        out.append(c);
    }
    out.append('"');
    return out;
}

// A REG_SZ that the quoted form keeps exactly: one terminating zero, no other zero and no
// line end.
bool isPlainString(const RegistryValue& value) {
    if (value.type != REG_SZ || !value.data.endsWith('\0'))
        return false;
    const QByteArrayView text = QByteArrayView(value.data).chopped(1);
    return !text.contains('\0') && !text.contains('\r') && !text.contains('\n');
}

void appendHexList(QByteArray& out, QByteArrayView bytes, qsizetype column) {
    static constexpr char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out.append(digits[byte >> 4]);
        out.append(digits[byte & 0xF]);
        column += 2;
        if (i + 1 == bytes.size())
            break;
        out.append(',');
        ++column;
        if (column >= kHexLineWidth) {
            out.append("\\\r\n  ");
            column = 2;
        }
    }
}

void appendValue(QByteArray& out, const RegistryKey::NamedValue& entry, RegFileKind kind) {
    const qsizetype lineStart = out.size();
    if (entry.name.isEmpty())
        out.append('@');
    else
        out.append(escapedQuoted(toWindows1252Lossy(entry.name)));
    out.append('=');
    const RegistryValue& value = entry.value;
    if (isPlainString(value)) {
        out.append(escapedQuoted(QByteArrayView(value.data).chopped(1)));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        out.append("dword:");
        out.append(QByteArray::number(valueNumber(value).value_or(0), 16).rightJustified(8, '0'));
    } else {
        out.append(value.type == REG_BINARY ? QByteArray("hex:")
                                            : "hex(" + QByteArray::number(value.type, 16) + "):");
        const bool wide = kind == RegFileKind::Version5 && isTextType(value.type);
        appendHexList(out, wide ? utf16Bytes(fromWindows1252(value.data)) : value.data,
                      out.size() - lineStart);
    }
    out.append("\r\n");
}

void appendKey(QByteArray& out, const RegistryKey& key, const QByteArray& path, RegFileKind kind) {
    out.append('[');
    out.append(path);
    out.append("]\r\n");
    for (const auto& entry : key.values())
        appendValue(out, entry.second, kind);
    out.append("\r\n");
    for (const auto& child : key.children())
        appendKey(out, *child.second, path + '\\' + toWindows1252Lossy(child.second->name()), kind);
}

} // namespace

RegFileContents parseRegFile(QByteArrayView bytes) {
    if (bytes.startsWith(kUtf16Mark))
        return parseVersion5(bytes.sliced(kUtf16Mark.size()));
    if (bytes.startsWith(kUtf8Mark))
        bytes = bytes.sliced(kUtf8Mark.size());
    return Parser(bytes, RegFileKind::Regedit4).run();
}

QByteArray formatRegFile(const RegistryKey& root, RegFileKind kind) {
    QByteArray out;
    out.append(kind == RegFileKind::Version5 ? kHeader5 : kHeader);
    out.append("\r\n\r\n");
    if (!root.values().empty()) {
        out.append('[');
        out.append(kRootName);
        out.append("]\r\n");
        for (const auto& entry : root.values())
            appendValue(out, entry.second, kind);
        out.append("\r\n");
    }
    const QByteArray rootPath = kRootName.toByteArray();
    for (const auto& child : root.children())
        appendKey(out, *child.second, rootPath + '\\' + toWindows1252Lossy(child.second->name()),
                  kind);
    if (kind == RegFileKind::Regedit4)
        return out;
    // Every byte written above is Windows-1252, so the text converts without loss.
    return kUtf16Mark.toByteArray() + utf16Bytes(fromWindows1252(out));
}

bool isValidKeyName(const QString& name) {
    return !name.isEmpty() && name.size() <= kMaxKeyName && !name.contains(u'\\') &&
           !hasLineEnd(name) && toWindows1252(name).has_value();
}

bool isValidValueName(const QString& name) {
    return !hasLineEnd(name) && toWindows1252(name).has_value();
}

} // namespace kovaconf::platform::registry
