/*
 * Tells the kind of a database file from at most its first 20 bytes: the SQLite magic text, or the
 * engine name that Jet and ACE files carry. Missing and unreadable files are reported without
 * reading anything.
 */
#include "DatabaseFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace kovaconf::database {

namespace {

constexpr qsizetype HeaderSize = 20;

bool isSqliteHeader(const QByteArray& header) {
    // The magic text is 16 bytes long, including its closing NUL.
    return header.startsWith(QByteArrayView("SQLite format 3\0", 16));
}

// Jet 3/4 (.mdb) and ACE (.accdb) files carry their engine's name from byte 4 on.
bool isJetHeader(const QByteArray& header) {
    // A header shorter than 19 bytes gives a shorter name, which matches neither engine.
    const QByteArray name = header.mid(4, 15);
    return name == "Standard Jet DB" || name == "Standard ACE DB";
}

} // namespace

DatabaseFileKind inspectDatabaseFile(const QString& nativePath) {
    const QFileInfo info(nativePath);
    if (!info.exists() || info.isDir())
        return DatabaseFileKind::Missing;
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return DatabaseFileKind::Unreadable;
    // A file shorter than 20 bytes gives fewer bytes and falls through to Other.
    const QByteArray header = file.read(HeaderSize);
    if (isSqliteHeader(header))
        return DatabaseFileKind::Sqlite;
    if (isJetHeader(header))
        return DatabaseFileKind::Jet;
    return DatabaseFileKind::Other;
}

} // namespace kovaconf::database
