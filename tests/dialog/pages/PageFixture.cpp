/*
 * Prepares and clears the state the page tests share. The shared ini is reset before the demo
 * prefix is built, and QUARO.INI is read only once it exists. The destructor closes the
 * connections, then resets the shared ini.
 */
#include "PageFixture.h"

#include "config/SharedIni.h"
#include "demo/DemoPrefix.h"

namespace kovaconf::testing {

PageFixture::PageFixture() {
    config::resetSharedIni();
    demo::buildDemoPrefix(prefix.root());
    config::sharedIni().LeggeFileIni();
    state.DirHome = config::sharedIni().Homedir();
    state.connections.open(demo::normalDatabaseDirectories());
}

PageFixture::~PageFixture() {
    state.connections.close();
    config::resetSharedIni();
}

const config::clsElabFileIni& PageFixture::model() {
    return config::sharedIni();
}

} // namespace kovaconf::testing
