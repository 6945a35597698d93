// The parts of a compiled help file's internal files that the viewer reads: the title and the
// default topic in #SYSTEM, the context map in #IVB with its names in #STRINGS. Every reader is
// bounds-checked: a damaged file gives nothing, never a read outside the data.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace kovaconf::help {

struct ChmSystemInfo {
    QByteArray title;
    QByteArray defaultTopic;
};

// The title and the default topic of a #SYSTEM file (a version, then records of a 16-bit
// code, a 16-bit length and the data); what is missing or cut stays empty.
ChmSystemInfo parseSystemFile(const QByteArray& system);

// The page name that the context map gives for `context`, as the compiler wrote it.
std::optional<QByteArray> mappedPage(const QByteArray& ivb, const QByteArray& strings,
                                     quint32 context);

// The object paths to try for a mapped page name, in order: the name as it stands, then its
// last path component (some compilers record the paths the pages had on their disk).
QList<QByteArray> pageCandidates(const QByteArray& name);

// A title in the Windows code page of the help's language (Windows-1252 for Italian).
QString decodeTitle(const QByteArray& title);

} // namespace kovaconf::help
