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
    m_registry = registryBeforeSearch;
    m_setupFolder = folder;
}

bool SyncMemory::mergeIsCurrent(const QStringList& nativeFiles) const {
    return m_merge.stillDescribe(nativeFiles);
}

void SyncMemory::rememberMerge(const QStringList& nativeFiles) {
    m_merge = FileStamps::take(nativeFiles);
}

} // namespace kovaconf::config
