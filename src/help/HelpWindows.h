// The component's HTML Help service: compiled help files in help windows of its own, one
// window per file, reused and brought to the front by the next request for that file.
#pragma once

#include "platform/HtmlHelp.h"

#include <QPointer>
#include <QString>
#include <map>

namespace kovaconf::help {

class HelpWindow;

class HelpWindows final : public platform::HtmlHelp {
public:
    HelpWindows() = default;
    // Closes the windows that no caller's window owns.
    ~HelpWindows() override;

    // HH_HELP_CONTEXT opens the page that the file's context map gives for the number in
    // `data`, HH_DISPLAY_TOPIC with data 0 the file's default topic. 0, and no window, for a
    // missing or damaged file, a number the map does not hold, or another command.
    quintptr HtmlHelpA(quintptr caller, const QString& file, unsigned command,
                       quintptr data) override;

private:
    // By the file's canonical native path.
    std::map<QString, QPointer<HelpWindow>> m_windows;
};

} // namespace kovaconf::help
