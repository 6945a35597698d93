/*
 * Caches, in one process-wide map guarded by a mutex, the native path each key resolved to,
 * together with the stamps of the folders searched for it. A lookup copies the entry under the
 * lock and then compares the stamps outside it, so file-status calls never hold the mutex.
 */
#include "ResolvedPaths.h"

#include <QMutexLocker>

namespace kovaconf::platform {

namespace {

// Enough for every path the component names; a program that names more starts afresh.
constexpr qsizetype maximumResolutions = 512;

// A stamp marked recent could still change within its clock tick, so it never counts as unchanged.
bool unchanged(const std::pair<QString, FileStamp>& folder) {
    return !folder.second.isRecent() && FileStamp::of(folder.first) == folder.second;
}

} // namespace

ResolvedPaths& ResolvedPaths::instance() {
    static ResolvedPaths paths;
    return paths;
}

std::optional<QString> ResolvedPaths::find(const QString& key) {
    const std::optional<QString> found = findUnchecked(key);
    if (!found || !FileStamp::of(*found).exists)
        return std::nullopt;
    return found;
}

std::optional<QString> ResolvedPaths::findUnchecked(const QString& key) {
    Resolution resolution;
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_resolutions.constFind(key);
        if (found == m_resolutions.constEnd())
            return std::nullopt;
        resolution = *found;
    }
    for (const auto& folder : resolution.searchedFolders) {
        if (!unchanged(folder))
            return std::nullopt;
    }
    return resolution.nativePath;
}

void ResolvedPaths::remember(const QString& key, Resolution resolution) {
    for (const auto& folder : resolution.searchedFolders) {
        // Nothing is kept when a searched folder was missing or was stamped too recently to be
        // compared later.
        if (!folder.second.exists || folder.second.isRecent())
            return;
    }
    QMutexLocker lock(&m_mutex);
    // At 512 entries the whole map is dropped rather than having single entries chosen for
    // eviction.
    if (m_resolutions.size() >= maximumResolutions)
        m_resolutions.clear();
    m_resolutions.insert(key, std::move(resolution));
}

} // namespace kovaconf::platform
