/*
 * Detects an INI file's encoding from a leading byte order mark and falls back to Windows-1252
 * when there is none. It also converts between bytes and text in that encoding. The parser reads
 * single code units through unitAt, while decode, encode and lineEnd deal with whole texts and the
 * CRLF line end. A stateless converter is made for each call, so no state carries over from one
 * text to the next.
 */
#include "IniEncoding.h"

#include "platform/Windows1252.h"

#include <QStringEncoder>

namespace kovaconf::config {

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";
constexpr char utf16LeBom[] = "\xFF\xFE";
constexpr char utf16BeBom[] = "\xFE\xFF";

QStringDecoder decoderFor(IniEncoding::Kind kind) {
    constexpr auto flags = QStringConverter::Flag::Stateless;
    switch (kind) {
    case IniEncoding::Kind::Utf8:
        return QStringDecoder(QStringConverter::Utf8, flags);
    case IniEncoding::Kind::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, flags);
    case IniEncoding::Kind::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, flags);
    case IniEncoding::Kind::Windows1252:
        break;
    }
    // Windows-1252 is opened by name after the switch, and the same return also serves any value
    // the switch does not list.
    return QStringDecoder("windows-1252", flags);
}

QStringEncoder encoderFor(IniEncoding::Kind kind) {
    constexpr auto flags = QStringConverter::Flag::Stateless;
    switch (kind) {
    case IniEncoding::Kind::Utf8:
        return QStringEncoder(QStringConverter::Utf8, flags);
    case IniEncoding::Kind::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE, flags);
    case IniEncoding::Kind::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE, flags);
    case IniEncoding::Kind::Windows1252:
        break;
    }
    return QStringEncoder("windows-1252", flags);
}

} // namespace

IniEncoding IniEncoding::detect(QByteArrayView bytes) {
    // The two UTF-16 marks differ in their first byte, so their order is irrelevant. Bytes without
    // any mark are always read as Windows-1252.
    if (bytes.startsWith(QByteArrayView(utf8Bom)))
        return IniEncoding(Kind::Utf8);
    if (bytes.startsWith(QByteArrayView(utf16LeBom)))
        return IniEncoding(Kind::Utf16LE);
    if (bytes.startsWith(QByteArrayView(utf16BeBom)))
        return IniEncoding(Kind::Utf16BE);
    return IniEncoding(Kind::Windows1252);
}

qsizetype IniEncoding::byteOrderMarkSize() const {
    // Zero for Windows-1252, which has no mark; the parser begins the first line after these
    // bytes.
    return byteOrderMark().size();
}

QByteArray IniEncoding::byteOrderMark() const {
    switch (m_kind) {
    case Kind::Utf8:
        return QByteArray(utf8Bom);
    case Kind::Utf16LE:
        return QByteArray(utf16LeBom);
    case Kind::Utf16BE:
        return QByteArray(utf16BeBom);
    case Kind::Windows1252:
        break;
    }
    return {};
}

QByteArray IniEncoding::lineEnd() const {
    // CR and then LF as two-byte units in the file's byte order.
    if (m_kind == Kind::Utf16LE)
        return QByteArray("\r\0\n\0", 4);
    if (m_kind == Kind::Utf16BE)
        return QByteArray("\0\r\0\n", 4);
    return QByteArray("\r\n");
}

char16_t IniEncoding::unitAt(QByteArrayView bytes, qsizetype offset) const {
    // The byte is returned undecoded; callers compare it only with ASCII characters, whose byte
    // equals the character in these encodings.
    const auto first = static_cast<unsigned char>(bytes.at(offset));
    if (!isUtf16())
        return first;
    // offset + 1 must lie inside bytes, which the parser keeps by never reading a trailing odd
    // byte.
    const auto second = static_cast<unsigned char>(bytes.at(offset + 1));
    if (m_kind == Kind::Utf16BE)
        return static_cast<char16_t>((first << 8) | second);
    return static_cast<char16_t>(first | (second << 8));
}

QString IniEncoding::decode(QByteArrayView bytes) const {
    // The code page's table gives the same characters as Qt's converter without opening one
    // for every text.
    if (m_kind == Kind::Windows1252)
        return platform::fromWindows1252(bytes);
    QStringDecoder converter = decoder();
    return converter.decode(bytes);
}

QStringDecoder IniEncoding::decoder() const {
    return decoderFor(m_kind);
}

std::optional<QByteArray> IniEncoding::encode(const QString& text) const {
    // Windows-1252 conversion is left to the platform table, and its result is returned as it is.
    if (m_kind == Kind::Windows1252)
        return platform::toWindows1252(text);
    QStringEncoder encoder = encoderFor(m_kind);
    QByteArray bytes = encoder.encode(text);
    // Besides an encoder error, the bytes must decode back to the same text, so any character the
    // encoder would alter is refused instead of being written changed.
    if (encoder.hasError() || decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

// The name shown in the editor's refusal when a character cannot be written.
QString IniEncoding::name() const {
    switch (m_kind) {
    case Kind::Utf8:
        return QStringLiteral("UTF-8");
    case Kind::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case Kind::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case Kind::Windows1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}

} // namespace kovaconf::config
