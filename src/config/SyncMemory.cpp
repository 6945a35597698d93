/*
 * Keeps one SyncMemory per thread. Each remembered value is handed out only while the FileStamps
 * taken with it still match the files.
 */
#include "SyncMemory.h"

namespace kovaconf::config {

SyncMemory& SyncMemory::ofThisThread() {
    thread_local SyncMemory memory;
    return memory;
}

std::optional<QString> SyncMemory::setupFolder(const QString& registryFile) const {
    if (!m_registry.stillDescribe({registryFile}))
        return std::nullopt;
    return m_setupFolder;
}

void SyncMemory::rememberSetupFolder(const FileStamps& registryBeforeSearch,
                                     const QString& folder) {
    // Keeping the stamps taken before the search means a registry change made during the search
    // makes the folder stale at the next check.
    m_registry = registryBeforeSearch;
    m_setupFolder = folder;
}

bool SyncMemory::mergeIsCurrent(const QString& environment) const {
    // A null environment means no merge was remembered. An empty but non-null environment can
    // still match.
    return !m_mergeEnvironment.isNull() && environment == m_mergeEnvironment &&
           m_merge.stillCurrent();
}

void SyncMemory::rememberMerge(const QString& environment, const QStringList& nativeInputs) {
    m_mergeEnvironment = environment;
    m_merge = FileStamps::take(nativeInputs);
}

} // namespace kovaconf::config
