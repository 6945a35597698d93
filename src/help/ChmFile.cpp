/*
 * Wraps one chmlib handle, opened by open and closed by the destructor; copying is deleted, so the
 * handle has a single owner. object resolves a path and reads the whole unit. title, defaultTopic
 * and contextTopic read #SYSTEM, #IVB and #STRINGS through object, pass the bytes to the
 * ChmContents parsers, and check the resulting name with existingPage.
 */
#include "ChmFile.h"

#include "ChmContents.h"

#include <QFile>
#include <chm_lib.h>

namespace kovaconf::help {

namespace {

// No page or image of a help file comes near this; a larger length is a damaged directory.
constexpr LONGUINT64 largestObject = 64 * 1024 * 1024;

} // namespace

std::unique_ptr<ChmFile> ChmFile::open(const QString& nativePath) {
    ::chmFile* handle = chm_open(QFile::encodeName(nativePath).constData());
    if (handle == nullptr)
        return nullptr;
    return std::unique_ptr<ChmFile>(new ChmFile(handle));
}

ChmFile::ChmFile(::chmFile* handle)
    : m_handle(handle) {}

ChmFile::~ChmFile() {
    chm_close(m_handle);
}

std::optional<QByteArray> ChmFile::object(const QByteArray& path) const {
    chmUnitInfo unit{};
    // A path longer than CHM_MAX_PATHLEN is refused before it reaches chmlib.
    if (path.size() > CHM_MAX_PATHLEN ||
        chm_resolve_object(m_handle, path.constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // The 64 MiB cap is checked before the buffer is allocated.
    if (unit.length > largestObject)
        return std::nullopt;
    QByteArray bytes(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 read = chm_retrieve_object(
        m_handle, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, LONGINT64(unit.length));
    // A short read gives nullopt, so a caller never sees the uninitialised tail of the buffer.
    if (read != LONGINT64(unit.length))
        return std::nullopt;
    return bytes;
}

QString ChmFile::title() const {
    // A missing #SYSTEM becomes an empty array, which parses to an empty title.
    return decodeTitle(parseSystemFile(object("/#SYSTEM").value_or(QByteArray())).title);
}

std::optional<QByteArray> ChmFile::defaultTopic() const {
    const QByteArray name = parseSystemFile(object("/#SYSTEM").value_or(QByteArray())).defaultTopic;
    if (name.isEmpty())
        return std::nullopt;
    return existingPage(name);
}

std::optional<QByteArray> ChmFile::contextTopic(quint32 context) const {
    const auto ivb = object("/#IVB");
    const auto strings = object("/#STRINGS");
    if (!ivb || !strings)
        return std::nullopt;
    const auto name = mappedPage(*ivb, *strings, context);
    if (!name)
        return std::nullopt;
    return existingPage(*name);
}

std::optional<QByteArray> ChmFile::existingPage(const QByteArray& name) const {
    // Only resolves the candidates and never reads them; HelpWindows reads the chosen topic whole
    // before it shows a window.
    for (const QByteArray& candidate : pageCandidates(name)) {
        chmUnitInfo unit{};
        if (candidate.size() <= CHM_MAX_PATHLEN &&
            chm_resolve_object(m_handle, candidate.constData(), &unit) == CHM_RESOLVE_SUCCESS)
            return candidate;
    }
    return std::nullopt;
}

} // namespace kovaconf::help
