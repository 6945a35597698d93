/*
 * Picks each thread's help service in a fixed order: a test override, then the installed viewer,
 * then a fallback that shows nothing and returns 0.
 */
#include "HtmlHelp.h"

namespace kovaconf::platform {

namespace {

class NoHtmlHelp final : public HtmlHelp {
public:
    quintptr HtmlHelpA(quintptr /*caller*/, const QString& /*file*/, unsigned /*command*/,
                       quintptr /*data*/) override {
        return 0;
    }
};

thread_local HtmlHelp* installedHelp = nullptr;
thread_local HtmlHelp* overridingHelp = nullptr;

} // namespace

HtmlHelp& currentHtmlHelp() {
    if (overridingHelp != nullptr)
        return *overridingHelp;
    if (installedHelp != nullptr)
        return *installedHelp;
    thread_local NoHtmlHelp noHelp;
    return noHelp;
}

HtmlHelpInstallation::HtmlHelpInstallation(HtmlHelp& help)
    : m_help(&help) {
    // Installations do not stack: a new one replaces the current and remembers no predecessor.
    installedHelp = m_help;
}

// A later installation has taken the place: it stays.
HtmlHelpInstallation::~HtmlHelpInstallation() {
    if (installedHelp == m_help)
        installedHelp = nullptr;
}

HtmlHelpOverride::HtmlHelpOverride(HtmlHelp& help)
    : m_previous(overridingHelp) {
    // Each override keeps the one it replaced and restores it on destruction, so overrides nested
    // in scopes unwind in order.
    overridingHelp = &help;
}

HtmlHelpOverride::~HtmlHelpOverride() {
    overridingHelp = m_previous;
}

} // namespace kovaconf::platform
