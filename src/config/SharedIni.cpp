/*
 * Holds one clsElabFileIni per thread in a thread_local pointer: sharedIni() creates it lazily and
 * resetSharedIni() destroys it.
 */
#include "SharedIni.h"

#include <memory>

namespace kovaconf::config {

namespace {

std::unique_ptr<clsElabFileIni>& threadInstance() {
    thread_local std::unique_ptr<clsElabFileIni> instance;
    return instance;
}

} // namespace

clsElabFileIni& sharedIni() {
    std::unique_ptr<clsElabFileIni>& instance = threadInstance();
    if (!instance)
        instance = std::make_unique<clsElabFileIni>();
    return *instance;
}

void resetSharedIni() {
    threadInstance().reset();
}

} // namespace kovaconf::config
