/*
 * Converts between Windows-1252 bytes and UTF-16 through two tables built once: a 256-entry array
 * from byte to UTF-16 unit, and a hash from unit back to byte for the upper half. Bytes below 0x80
 * map to themselves in both directions without using the hash.
 */
#include "Windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace kovaconf::platform {

namespace {

struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    CodePage() {
        QStringDecoder decoder("windows-1252");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const QString decoded =
                decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1)) : QString(QChar(byte));
            const char16_t unit =
                decoded.size() == 1 ? decoded.at(0).unicode() : static_cast<char16_t>(byte);
            toUnicode[static_cast<std::size_t>(byte)] = unit;
            // ASCII is left out of the hash because byteOf answers it directly.
            if (byte >= 0x80)
                fromUnicode.insert(unit, c);
        }
    }
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

// The byte of one character, or nothing.
std::optional<char> byteOf(char16_t unit, const CodePage& page) {
    if (unit < 0x80)
        return static_cast<char>(unit);
    const auto found = page.fromUnicode.constFind(unit);
    if (found == page.fromUnicode.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace

QString fromWindows1252(QByteArrayView bytes) {
    QString text;
    assignFromWindows1252(text, bytes);
    return text;
}

void assignFromWindows1252(QString& text, QByteArrayView bytes) {
    const CodePage& page = codePage();
    // Each byte yields exactly one UTF-16 unit, so the string is sized once and filled in place,
    // reusing the storage of text.
    text.resize(bytes.size());
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(page.toUnicode[static_cast<unsigned char>(c)]);
}

std::optional<QByteArray> toWindows1252(QStringView text) {
    const CodePage& page = codePage();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<char> byte = byteOf(c.unicode(), page);
        // A single character with no byte fails the whole conversion.
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
}

std::optional<char> toWindows1252(QChar character) {
    return byteOf(character.unicode(), codePage());
}

QByteArray toWindows1252Lossy(QStringView text) {
    const CodePage& page = codePage();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(byteOf(c.unicode(), page).value_or('?'));
    return bytes;
}

} // namespace kovaconf::platform
