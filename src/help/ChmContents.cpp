/*
 * Reads the few internal files of a compiled help file that the viewer needs, as raw byte arrays
 * with little-endian fields. parseSystemFile walks the #SYSTEM records for the title and the
 * default topic, mappedPage looks a context number up in #IVB and takes its name from #STRINGS,
 * and pageCandidates turns a recorded name into object paths to try. Every offset is checked
 * against the data's size before it is read.
 */
#include "ChmContents.h"

#include "platform/Windows1252.h"

#include <QtEndian>

namespace kovaconf::help {

namespace {

// The two #SYSTEM record codes that parseSystemFile keeps; every other record is skipped by its
// length.
constexpr quint16 defaultTopicCode = 2;
constexpr quint16 titleCode = 3;

// Gives nullopt when the four bytes do not fit: offset 6 in an 8-byte array fails, offset 4
// succeeds.
std::optional<quint32> readDword(const QByteArray& data, qsizetype offset) {
    if (offset < 0 || offset + 4 > data.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Not bounds-checked itself: each call in parseSystemFile lies inside that loop's offset + 4
// bound.
quint16 readWord(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

// The text up to its terminating NUL (or the end of the data).
QByteArray cString(const QByteArray& data, qsizetype offset, qsizetype length) {
    // mid clips a length that runs past the end, so a cut field just comes back shorter.
    const QByteArray field = data.mid(offset, length);
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

} // namespace

ChmSystemInfo parseSystemFile(const QByteArray& system) {
    ChmSystemInfo info;
    // The first four bytes are skipped, so the first record is read at offset 4.
    qsizetype offset = 4; // the version
    while (offset + 4 <= system.size()) {
        const quint16 code = readWord(system, offset);
        const quint16 length = readWord(system, offset + 2);
        offset += 4;
        // A record whose length runs past the data ends the walk and keeps what was already found.
        // A record with code 3 and length 10 at offset 4 has its data at bytes 8 to 17, and the
        // next record starts at 18. When a code repeats, the later record overwrites the earlier
        // one.
        if (offset + length > system.size())
            break;
        if (code == defaultTopicCode)
            info.defaultTopic = cString(system, offset, length);
        else if (code == titleCode)
            info.title = cString(system, offset, length);
        offset += length;
    }
    return info;
}

std::optional<QByteArray> mappedPage(const QByteArray& ivb, const QByteArray& strings,
                                     quint32 context) {
    const auto declared = readDword(ivb, 0);
    if (!declared)
        return std::nullopt;
    // The first dword is the byte count of the entries that follow it. Clamping to the array's
    // size keeps a larger declared count from reading past the data.
    const qsizetype end = std::min<qsizetype>(ivb.size(), 4 + qsizetype(*declared));
    // Entries are 8 bytes: a context number, then an offset into #STRINGS. The first match
    // decides, so a bad offset or an empty name gives nullopt without trying later entries.
    for (qsizetype entry = 4; entry + 8 <= end; entry += 8) {
        if (*readDword(ivb, entry) != context)
            continue;
        const quint32 nameOffset = *readDword(ivb, entry + 4);
        if (nameOffset >= quint32(strings.size()))
            return std::nullopt;
        const QByteArray name = cString(strings, nameOffset, strings.size() - nameOffset);
        return name.isEmpty() ? std::nullopt : std::optional(name);
    }
    return std::nullopt;
}

QList<QByteArray> pageCandidates(const QByteArray& name) {
    QByteArray asItStands = name;
    asItStands.replace('\\', '/');
    if (!asItStands.startsWith('/'))
        asItStands.prepend('/');
    // "C:\docs\page.htm" becomes "/C:/docs/page.htm" and then "/page.htm". "/page.htm" gives only
    // itself, because its separator is at 0. "dir/" gives only "/dir/", because its last component
    // is just "/".
    QList<QByteArray> candidates{asItStands};
    const qsizetype lastSeparator = asItStands.lastIndexOf('/');
    const QByteArray lastComponent = asItStands.mid(lastSeparator);
    if (lastSeparator > 0 && lastComponent.size() > 1)
        candidates.append(lastComponent);
    return candidates;
}

QString decodeTitle(const QByteArray& title) {
    return platform::fromWindows1252(title);
}

} // namespace kovaconf::help
