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

} // namespace

HtmlHelp& currentHtmlHelp() {
    if (installedHelp != nullptr)
        return *installedHelp;
    thread_local NoHtmlHelp noHelp;
    return noHelp;
}

HtmlHelpScope::HtmlHelpScope(HtmlHelp& help)
    : m_previous(installedHelp) {
    installedHelp = &help;
}

HtmlHelpScope::~HtmlHelpScope() {
    installedHelp = m_previous;
}

} // namespace kovaconf::platform
