/*
 * Picks the calling thread's browser: the one a live BrowserOverride installed, else a per-thread
 * desktop browser made at first need. Overrides restore their predecessor, so nested ones unwind.
 */
#include "Browser.h"

#include "DesktopBrowser.h"

namespace kovaconf::platform {

namespace {

thread_local Browser* installedBrowser = nullptr;

} // namespace

Browser& currentBrowser() {
    if (installedBrowser != nullptr)
        return *installedBrowser;
    thread_local DesktopBrowser desktopBrowser;
    return desktopBrowser;
}

BrowserOverride::BrowserOverride(Browser& browser)
    : m_previous(installedBrowser) {
    installedBrowser = &browser;
}

BrowserOverride::~BrowserOverride() {
    installedBrowser = m_previous;
}

} // namespace kovaconf::platform
