#include "RegFileFormat.h"

#include "Windows1252.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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
    LineReader() = default;
    explicit LineReader(QByteArrayView text)
        : m_text(text) {}

    bool next(QByteArrayView* line) {
        if (m_position >= m_text.size())
            return false;
        const qsizetype end = std::min(nextOf('\n', m_nextNewline), nextOf('\r', m_nextReturn));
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
    // The position of the next `c` at or after the current one (the end of the text when
    // there is none), remembered so that each byte is searched once.
    qsizetype nextOf(char c, qsizetype& remembered) const {
        if (remembered >= m_position)
            return remembered;
        const char* from = m_text.data() + m_position;
        const auto* found =
            static_cast<const char*>(std::memchr(from, c, std::size_t(m_text.size() - m_position)));
        remembered = found ? m_position + (found - from) : m_text.size();
        return remembered;
    }

    QByteArrayView m_text;
    qsizetype m_position = 0;
    qsizetype m_number = 0;
    mutable qsizetype m_nextNewline = -1;
    mutable qsizetype m_nextReturn = -1;
};

bool hasLineEnd(QStringView name) {
    return name.contains(u'\r') || name.contains(u'\n');
}

bool startsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

QByteArrayView viewOf(const std::string& bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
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

// "01,ab, 7f": comma-separated bytes of one or two hex digits, appended to `bytes`.
bool parseHexBytes(QByteArrayView list, std::string& bytes) {
    list = list.trimmed();
    if (list.isEmpty())
        return true;
    qsizetype start = 0;
    while (start <= list.size()) {
        qsizetype comma = list.indexOf(',', start);
        if (comma < 0)
            comma = list.size();
        const std::optional<std::uint32_t> byte =
            parseHexNumber(list.sliced(start, comma - start).trimmed());
        if (!byte || *byte > 0xFF)
            return false;
        bytes.push_back(static_cast<char>(*byte));
        start = comma + 1;
    }
    return true;
}

// A quoted string starting at text[0] == '"', with \\ and \" escapes, unescaped to `out`,
// which may be text.data() + 1 itself (the unescaped text is never longer). Returns its
// length and sets *end just past the closing quote; -1 when the string is not closed.
qsizetype unquote(QByteArrayView text, char* out, qsizetype* end) {
    qsizetype length = 0;
    qsizetype position = 1;
    while (position < text.size()) {
        qsizetype stop = position;
        while (stop < text.size() && text[stop] != '"' && text[stop] != '\\')
            ++stop;
        if (out + length != text.data() + position)
            std::memmove(out + length, text.data() + position, std::size_t(stop - position));
        length += stop - position;
        if (stop == text.size())
            return -1;
        if (text[stop] == '"') {
            *end = stop + 1;
            return length;
        }
        const bool escape =
            stop + 1 < text.size() && (text[stop + 1] == '\\' || text[stop + 1] == '"');
        out[length++] = text[escape ? stop + 1 : stop];
        position = escape ? stop + 2 : stop + 1;
    }
    return -1;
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

char16_t utf16Unit(const char* pair) {
    return static_cast<char16_t>(static_cast<unsigned char>(pair[0]) |
                                 static_cast<unsigned char>(pair[1]) << 8);
}

// A component of a key path and where it ends in the path.
struct PathComponent {
    QByteArrayView name;
    qsizetype end = 0;
};

// Where the root component of a key path ends; -1 when it is not HKEY_LOCAL_MACHINE.
qsizetype rootEnd(QByteArrayView path) {
    const qsizetype separator = path.indexOf('\\');
    const qsizetype end = separator < 0 ? path.size() : separator;
    return path.first(end).compare(kRootName, Qt::CaseInsensitive) == 0 ? end : -1;
}

// Appends the components of the path after `from` (a separator or the end), skipping empty
// ones; false for a name too long or a path too deep.
bool appendComponents(QByteArrayView path, qsizetype from, std::vector<PathComponent>& components) {
    qsizetype separator = from;
    while (separator < path.size()) {
        const qsizetype start = separator + 1;
        const auto* found = static_cast<const char*>(
            std::memchr(path.data() + start, '\\', std::size_t(path.size() - start)));
        separator = found ? found - path.data() : path.size();
        const qsizetype length = separator - start;
        if (length == 0)
            continue;
        if (length > kMaxKeyName || qsizetype(components.size()) == kMaxKeyDepth)
            return false;
        components.push_back({path.sliced(start, length), separator});
    }
    return true;
}

qsizetype commonPrefixLength(QByteArrayView left, QByteArrayView right) {
    const qsizetype length = std::min(left.size(), right.size());
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, left.data() + i, 8);
        std::memcpy(&b, right.data() + i, 8);
        if (a != b)
            break;
    }
    while (i < length && left[i] == right[i])
        ++i;
    return i;
}

// The reader of one file: the current key, the form of its hex text, and the first failure.
// The tree keeps the text: names and strings are found (or unescaped) in place, the data of
// other values decoded over their own text. Consecutive key lines share most of their path,
// so the keys of the previous line's path are kept and only the components that differ are
// looked up.
class Parser {
public:
    // The text starts at `start` in `bytes`.
    Parser(QByteArray bytes, qsizetype start, RegFileKind kind,
           std::unique_ptr<RegistryTree> storage)
        : m_kind(kind)
        , m_tree(storage ? std::move(storage) : std::make_unique<RegistryTree>()) {
        const qsizetype size = bytes.size();
        m_tree->reset(std::move(bytes));
        m_reader = LineReader(QByteArrayView(m_tree->text(), size).sliced(start));
    }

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
    bool removeKey(QByteArrayView path);
    bool openKey(QByteArrayView path);
    bool parseValueLine(QByteArrayView line);
    std::optional<std::uint32_t> parseData(QByteArrayView data);
    bool readHexList(QByteArrayView first);
    bool hexText(std::uint32_t type);
    // The place in the tree's text of a view into it, to write over.
    char* writable(const char* at) { return m_tree->text() + (at - m_tree->text()); }

    RegFileKind m_kind;
    std::unique_ptr<RegistryTree> m_tree;
    LineReader m_reader;
    KeyId m_current = kNoKey;
    // The path of the last key line opened, its components and their keys; empty after a
    // deletion.
    QByteArrayView m_openPath;
    qsizetype m_openRootEnd = -1;
    std::vector<PathComponent> m_open;
    std::vector<KeyId> m_openKeys;
    // The data of the value being read; the bytes of a hex list and the list joined from its
    // lines.
    QByteArrayView m_value;
    std::string m_data;
    std::string m_joined;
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
    return {std::move(m_tree), m_kind, {}, 0};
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

bool Parser::parseKeyLine(QByteArrayView line) {
    if (!line.endsWith(']') || line.size() < 2)
        return fail(QStringLiteral("il nome della chiave non termina con ]"));
    QByteArrayView inner = line.sliced(1, line.size() - 2);
    const bool remove = inner.startsWith('-');
    if (remove)
        inner = inner.sliced(1);
    m_current = kNoKey;
    if (remove ? removeKey(inner) : openKey(inner))
        return true;
    return fail(QStringLiteral("la chiave non è sotto HKEY_LOCAL_MACHINE o ha un nome "
                               "troppo lungo"));
}

bool Parser::removeKey(QByteArrayView path) {
    const qsizetype end = rootEnd(path);
    m_open.clear();
    m_openKeys.clear();
    m_openPath = {};
    if (end < 0 || !appendComponents(path, end, m_open))
        return false;
    KeyId parent = RegistryTree::kRoot;
    for (std::size_t i = 0; parent != kNoKey && i + 1 < m_open.size(); ++i)
        parent = m_tree->child(parent, m_open[i].name);
    if (parent != kNoKey && !m_open.empty())
        m_tree->removeChild(parent, m_open.back().name);
    m_open.clear();
    return true;
}

// Makes the key of the path (created with its parents as needed) the current one. The
// components the path shares, byte for byte, with the last one opened keep their keys.
bool Parser::openKey(QByteArrayView path) {
    const qsizetype common = commonPrefixLength(m_openPath, path);
    const auto sharedUpTo = [&](qsizetype end) {
        return end <= common && (end == path.size() || path[end] == '\\');
    };
    std::size_t shared = 0;
    if (!m_openPath.isEmpty() && sharedUpTo(m_openRootEnd)) {
        while (shared < m_open.size() && sharedUpTo(m_open[shared].end))
            ++shared;
    } else {
        m_openRootEnd = rootEnd(path);
        if (m_openRootEnd < 0)
            return false;
    }
    m_open.resize(shared);
    m_openKeys.resize(shared);
    m_openPath = path;
    if (!appendComponents(path, shared > 0 ? m_open.back().end : m_openRootEnd, m_open))
        return false;
    KeyId key = shared > 0 ? m_openKeys.back() : RegistryTree::kRoot;
    for (std::size_t i = shared; i < m_open.size(); ++i) {
        key = m_tree->ensureChild(key, m_open[i].name);
        m_openKeys.push_back(key);
    }
    m_current = key;
    return true;
}

// One `"name"=data` or `@=data` line of the current key.
bool Parser::parseValueLine(QByteArrayView line) {
    if (m_current == kNoKey)
        return fail(QStringLiteral("il valore non appartiene ad alcuna chiave"));
    QByteArrayView name;
    qsizetype position = 0;
    if (line.startsWith('@')) {
        position = 1;
    } else {
        char* out = writable(line.data() + 1);
        const qsizetype length = line.startsWith('"') ? unquote(line, out, &position) : -1;
        if (length < 0)
            return fail(QStringLiteral("il nome del valore non è tra virgolette"));
        name = QByteArrayView(out, length);
    }
    QByteArrayView rest = line.sliced(position).trimmed();
    if (!rest.startsWith('='))
        return fail(QStringLiteral("manca il segno = dopo il nome del valore"));
    rest = rest.sliced(1).trimmed();
    if (rest == "-") {
        const qsizetype index = m_tree->findValue(m_current, name);
        if (index >= 0)
            m_tree->removeValueAt(m_current, index);
        return true;
    }
    const std::optional<std::uint32_t> type = parseData(rest);
    if (!type)
        return false;
    m_tree->setValue(m_current, name, *type, m_value);
    return true;
}

// The type of `data` (what follows "="), its bytes decoded over its text and left in m_value;
// nullopt, with the failure noted, for a malformed one.
std::optional<std::uint32_t> Parser::parseData(QByteArrayView data) {
    char* out = writable(data.data());
    if (data.startsWith('"')) {
        // The text stays where it is until its first escape.
        ++out;
        qsizetype end = 0;
        const qsizetype length = unquote(data, out, &end);
        if (length < 0) {
            fail(QStringLiteral("la stringa non è chiusa da virgolette"));
            return std::nullopt;
        }
        if (!data.sliced(end).trimmed().isEmpty()) {
            fail(QStringLiteral("testo dopo la stringa chiusa"));
            return std::nullopt;
        }
        // At most over the closing quote.
        out[length] = '\0';
        m_value = QByteArrayView(out, length + 1);
        return REG_SZ;
    }
    if (startsWithIgnoringCase(data, "dword:")) {
        const std::optional<std::uint32_t> number = parseHexNumber(data.sliced(6).trimmed());
        if (!number) {
            fail(QStringLiteral("il numero dword non è di 1-8 cifre esadecimali"));
            return std::nullopt;
        }
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<char>((*number >> (8 * i)) & 0xFF);
        m_value = QByteArrayView(out, 4);
        return REG_DWORD;
    }
    std::uint32_t type = REG_BINARY;
    qsizetype listStart = 0;
    if (startsWithIgnoringCase(data, "hex:")) {
        listStart = 4;
    } else if (startsWithIgnoringCase(data, "hex(")) {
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
    m_data.clear();
    if (!readHexList(data.sliced(listStart)) || !hexText(type))
        return std::nullopt;
    // Two digits or more make each byte, and the list's lines follow one another in the text.
    std::memcpy(out, m_data.data(), m_data.size());
    m_value = QByteArrayView(out, qsizetype(m_data.size()));
    return type;
}

// The bytes of a hex list into m_data, joining continuation lines ending in "\".
bool Parser::readHexList(QByteArrayView first) {
    first = first.trimmed();
    m_joined.assign(first.data(), std::size_t(first.size()));
    QByteArrayView line;
    while (!m_joined.empty() && m_joined.back() == '\\') {
        m_joined.pop_back();
        if (!m_reader.next(&line))
            return fail(QStringLiteral("l'elenco esadecimale continua oltre la fine del file"));
        line = line.trimmed();
        m_joined.append(line.data(), std::size_t(line.size()));
    }
    if (!parseHexBytes(viewOf(m_joined), m_data))
        return fail(QStringLiteral("l'elenco esadecimale non è valido"));
    return true;
}

// In a Version 5.00 file the hex form of a string type is UTF-16LE; the registry holds the
// Windows-1252 bytes the "A" functions deliver.
bool Parser::hexText(std::uint32_t type) {
    if (m_kind != RegFileKind::Version5 || !isTextType(type))
        return true;
    if (m_data.size() % 2 != 0)
        return fail(QStringLiteral("il testo UTF-16 del valore ha un numero dispari di byte"));
    std::string narrow;
    narrow.reserve(m_data.size() / 2);
    for (std::size_t i = 0; i < m_data.size(); i += 2) {
        const std::optional<char> byte = toWindows1252(QChar(utf16Unit(&m_data[i])));
        if (!byte)
            return fail(QStringLiteral("il valore contiene caratteri che Windows-1252 non ha"));
        narrow.push_back(*byte);
    }
    m_data = std::move(narrow);
    return true;
}

// The UTF-16LE text of a Version 5.00 file as Windows-1252 lines, one "\n" after each, so
// that line numbers stay those of the file.
std::optional<QByteArray> narrowLines(QByteArrayView utf16, qsizetype* failedLine) {
    QByteArray narrow(utf16.size() / 2 + 1, Qt::Uninitialized);
    char* out = narrow.data();
    qsizetype number = 1;
    const qsizetype units = utf16.size() / 2;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = utf16Unit(utf16.data() + 2 * i);
        if (unit == u'\r' || unit == u'\n') {
            *out++ = '\n';
            ++number;
            if (unit == u'\r' && i + 1 < units && utf16Unit(utf16.data() + 2 * (i + 1)) == u'\n')
                ++i;
            continue;
        }
        const std::optional<char> byte =
            unit < 0x80 ? std::optional<char>(static_cast<char>(unit)) : toWindows1252(QChar(unit));
        if (!byte) {
            *failedLine = number;
            return std::nullopt;
        }
        *out++ = *byte;
    }
    narrow.truncate(out - narrow.constData());
    return narrow;
}

RegFileContents parseVersion5(QByteArrayView bytes, std::unique_ptr<RegistryTree> storage) {
    if (bytes.size() % 2 != 0)
        return {nullptr, RegFileKind::Version5,
                QStringLiteral("il testo UTF-16 ha un numero dispari di byte"), 1};
    qsizetype failedLine = 0;
    const std::optional<QByteArray> narrow = narrowLines(bytes, &failedLine);
    if (!narrow)
        return {nullptr, RegFileKind::Version5,
                QStringLiteral("la riga contiene caratteri che Windows-1252 non ha"), failedLine};
    return Parser(*narrow, 0, RegFileKind::Version5, std::move(storage)).run();
}

void appendQuoted(QByteArray& out, QByteArrayView bytes) {
    out.append('"');
    for (const char c : bytes) {
        if (c == '\\' || c == '"')
            out.append('\\');
        out.append(c);
    }
    out.append('"');
}

// A REG_SZ that the quoted form keeps exactly: one terminating zero, no other zero and no
// line end.
bool isPlainString(const RegistryTree::Value& value) {
    if (value.type != REG_SZ || !value.data.endsWith('\0'))
        return false;
    const QByteArrayView text = value.data.chopped(1);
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

std::uint32_t littleEndianNumber(QByteArrayView bytes) {
    std::uint32_t number = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        number = (number << 8) | static_cast<unsigned char>(bytes[i]);
    return number;
}

void appendValue(QByteArray& out, const RegistryTree::Value& value, RegFileKind kind) {
    const qsizetype lineStart = out.size();
    if (value.name.isEmpty())
        out.append('@');
    else
        appendQuoted(out, value.name);
    out.append('=');
    if (isPlainString(value)) {
        appendQuoted(out, value.data.chopped(1));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        out.append("dword:");
        out.append(QByteArray::number(littleEndianNumber(value.data), 16).rightJustified(8, '0'));
    } else {
        out.append(value.type == REG_BINARY ? QByteArray("hex:")
                                            : "hex(" + QByteArray::number(value.type, 16) + "):");
        const bool wide = kind == RegFileKind::Version5 && isTextType(value.type);
        appendHexList(out, wide ? utf16Bytes(fromWindows1252(value.data)) : value.data,
                      out.size() - lineStart);
    }
    out.append("\r\n");
}

void appendValues(QByteArray& out, const RegistryTree& tree, KeyId key, RegFileKind kind) {
    for (qsizetype i = 0; i < tree.valueCount(key); ++i)
        appendValue(out, tree.valueAt(key, i), kind);
}

// The key's section and those of its subkeys; `path` holds the key's path and is left so.
void appendKey(QByteArray& out, const RegistryTree& tree, KeyId key, QByteArray& path,
               RegFileKind kind) {
    out.append('[');
    out.append(path);
    out.append("]\r\n");
    appendValues(out, tree, key, kind);
    out.append("\r\n");
    for (const KeyId child : tree.children(key)) {
        const qsizetype length = path.size();
        path.append('\\');
        path.append(tree.name(child));
        appendKey(out, tree, child, path, kind);
        path.truncate(length);
    }
}

} // namespace

RegFileContents parseRegFile(QByteArray bytes, std::unique_ptr<RegistryTree> storage) {
    if (bytes.startsWith(kUtf16Mark))
        return parseVersion5(QByteArrayView(bytes).sliced(kUtf16Mark.size()), std::move(storage));
    const qsizetype start = bytes.startsWith(kUtf8Mark) ? kUtf8Mark.size() : 0;
    return Parser(std::move(bytes), start, RegFileKind::Regedit4, std::move(storage)).run();
}

QByteArray formatRegFile(const RegistryTree& tree, RegFileKind kind) {
    QByteArray out;
    out.append(kind == RegFileKind::Version5 ? kHeader5 : kHeader);
    out.append("\r\n\r\n");
    const KeyId root = RegistryTree::kRoot;
    if (tree.valueCount(root) > 0) {
        out.append('[');
        out.append(kRootName);
        out.append("]\r\n");
        appendValues(out, tree, root, kind);
        out.append("\r\n");
    }
    QByteArray path = kRootName.toByteArray();
    for (const KeyId child : tree.children(root)) {
        path.truncate(kRootName.size());
        path.append('\\');
        path.append(tree.name(child));
        appendKey(out, tree, child, path, kind);
    }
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
