// The encodings of INI files on disk: Windows-1252 (the default), UTF-8, UTF-16LE or UTF-16BE
// when the file starts with their byte-order mark. Detection, decoding and checked encoding.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace kovaconf::config {

class IniEncoding {
public:
    enum class Kind { Windows1252, Utf8, Utf16LE, Utf16BE };

    // The encoding of a file from its first bytes; Windows-1252 without a byte-order mark.
    static IniEncoding detect(QByteArrayView bytes);
    explicit IniEncoding(Kind kind)
        : m_kind(kind) {}

    Kind kind() const { return m_kind; }

    // Bytes of the byte-order mark this encoding starts a file with (0 for Windows-1252).
    qsizetype byteOrderMarkSize() const;
    QByteArray byteOrderMark() const;

    // Bytes per code unit: 2 for UTF-16, else 1. Line ends are single code units.
    qsizetype unitSize() const { return isUtf16() ? 2 : 1; }

    // The code unit that starts at `offset` of `bytes` (which holds unitSize() bytes there).
    char16_t unitAt(QByteArrayView bytes, qsizetype offset) const;

    // CR LF in this encoding.
    QByteArray lineEnd() const;

    QString decode(QByteArrayView bytes) const;

    // A decoder to reuse over many slices of one file (creating one is not free).
    QStringDecoder decoder() const;

    // The bytes of `text`, or nullopt when the encoding cannot store one of its characters.
    std::optional<QByteArray> encode(const QString& text) const;

    // The name used in messages.
    QString name() const;

private:
    bool isUtf16() const { return m_kind == Kind::Utf16LE || m_kind == Kind::Utf16BE; }

    Kind m_kind;
};

} // namespace kovaconf::config
