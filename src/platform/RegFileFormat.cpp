#include "RegFileFormat.h"

#include "Windows1252.h"

#include <optional>

namespace kovaconf::platform::registry {

namespace {

constexpr QByteArrayView kHeader = "REGEDIT4";
constexpr QByteArrayView kRootName = "HKEY_LOCAL_MACHINE";
constexpr qsizetype kMaxKeyName = 255;
constexpr qsizetype kHexLineWidth = 76;

// Hands out the lines of the file; CRLF, LF and CR all end a line.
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
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_position = 0;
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

// The bytes of a hex list, joining continuation lines ending in "\".
std::optional<QByteArray> readHexList(QByteArrayView first, LineReader& reader) {
    QByteArray joined = first.trimmed().toByteArray();
    QByteArrayView line;
    while (joined.endsWith('\\')) {
        joined.chop(1);
        if (!reader.next(&line))
            break;
        joined.append(line.trimmed());
    }
    return parseHexBytes(joined);
}

// The value of `data` (what follows "="); nullopt for a malformed one.
std::optional<RegistryValue> parseData(QByteArrayView data, LineReader& reader) {
    if (data.startsWith('"')) {
        qsizetype end = 0;
        std::optional<QByteArray> text = parseQuoted(data, &end);
        if (!text || !data.sliced(end).trimmed().isEmpty())
            return std::nullopt;
        text->append('\0');
        return RegistryValue{REG_SZ, *text};
    }
    const QByteArray lower =
        data.first(std::min<qsizetype>(data.size(), 16)).toByteArray().toLower();
    if (lower.startsWith("dword:")) {
        const std::optional<std::uint32_t> number = parseHexNumber(data.sliced(6).trimmed());
        if (!number)
            return std::nullopt;
        return dwordValue(*number);
    }
    std::uint32_t type = REG_BINARY;
    qsizetype listStart = 0;
    if (lower.startsWith("hex:")) {
        listStart = 4;
    } else if (lower.startsWith("hex(")) {
        const qsizetype close = data.indexOf("):");
        if (close < 0)
            return std::nullopt;
        const std::optional<std::uint32_t> number = parseHexNumber(data.sliced(4, close - 4));
        if (!number)
            return std::nullopt;
        type = *number;
        listStart = close + 2;
    } else {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = readHexList(data.sliced(listStart), reader);
    if (!bytes)
        return std::nullopt;
    return RegistryValue{type, *bytes};
}

// One `"name"=data` or `@=data` line of the current key.
void parseValueLine(QByteArrayView line, LineReader& reader, RegistryKey& key) {
    QString name;
    qsizetype position = 0;
    if (line.startsWith('@')) {
        position = 1;
    } else {
        std::optional<QByteArray> quoted = parseQuoted(line, &position);
        if (!quoted)
            return;
        name = fromWindows1252(*quoted);
    }
    QByteArrayView rest = line.sliced(position).trimmed();
    if (!rest.startsWith('='))
        return;
    rest = rest.sliced(1).trimmed();
    if (rest == "-") {
        key.removeValue(name);
        return;
    }
    std::optional<RegistryValue> value = parseData(rest, reader);
    if (value)
        key.setValue(name, std::move(*value));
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

// Handles a key line; returns the key that the following values belong to, or nullptr.
RegistryKey* parseKeyLine(QByteArrayView line, RegistryKey& root) {
    if (!line.endsWith(']'))
        return nullptr;
    QByteArrayView inner = line.sliced(1, line.size() - 2);
    const bool remove = inner.startsWith('-');
    if (remove)
        inner = inner.sliced(1);
    const std::optional<QStringList> path = parseKeyPath(inner);
    if (!path)
        return nullptr;
    if (remove) {
        RegistryKey* parent = &root;
        for (qsizetype i = 0; parent && i + 1 < path->size(); ++i)
            parent = parent->child(path->at(i));
        if (parent && !path->isEmpty())
            parent->removeChild(path->last());
        return nullptr;
    }
    RegistryKey* key = &root;
    for (const QString& component : *path)
        key = key->ensureChild(component);
    return key;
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

void appendValue(QByteArray& out, const RegistryKey::NamedValue& entry) {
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
        appendHexList(out, value.data, out.size() - lineStart);
    }
    out.append("\r\n");
}

void appendKey(QByteArray& out, const RegistryKey& key, const QByteArray& path) {
    out.append('[');
    out.append(path);
    out.append("]\r\n");
    for (const auto& entry : key.values())
        appendValue(out, entry.second);
    out.append("\r\n");
    for (const auto& child : key.children())
        appendKey(out, *child.second, path + '\\' + toWindows1252Lossy(child.second->name()));
}

} // namespace

std::unique_ptr<RegistryKey> parseRegFile(QByteArrayView bytes) {
    auto root = std::make_unique<RegistryKey>();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    LineReader reader(bytes);
    RegistryKey* current = nullptr;
    QByteArrayView line;
    while (reader.next(&line)) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line == kHeader)
            continue;
        if (line.startsWith('['))
            current = parseKeyLine(line, *root);
        else if (current)
            parseValueLine(line, reader, *current);
    }
    return root;
}

QByteArray formatRegFile(const RegistryKey& root) {
    QByteArray out;
    out.append(kHeader);
    out.append("\r\n\r\n");
    if (!root.values().empty()) {
        out.append('[');
        out.append(kRootName);
        out.append("]\r\n");
        for (const auto& entry : root.values())
            appendValue(out, entry.second);
        out.append("\r\n");
    }
    const QByteArray rootPath = kRootName.toByteArray();
    for (const auto& child : root.children())
        appendKey(out, *child.second, rootPath + '\\' + toWindows1252Lossy(child.second->name()));
    return out;
}

bool isValidKeyName(const QString& name) {
    return !name.isEmpty() && name.size() <= kMaxKeyName && !name.contains(u'\\') &&
           !hasLineEnd(name) && toWindows1252(name).has_value();
}

bool isValidValueName(const QString& name) {
    return !hasLineEnd(name) && toWindows1252(name).has_value();
}

} // namespace kovaconf::platform::registry
