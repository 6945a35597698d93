// The HTML Help service of the stand-in machine (HtmlHelpA): opens a compiled help file at a
// topic in a help window. The component's help viewer provides it; tests install a scripted one.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kovaconf::platform {

// The HtmlHelpA commands the component uses.
inline constexpr unsigned HH_DISPLAY_TOPIC = 0;
inline constexpr unsigned HH_HELP_CONTEXT = 15;

class HtmlHelp {
public:
    HtmlHelp() = default;
    virtual ~HtmlHelp() = default;
    HtmlHelp(const HtmlHelp&) = delete;
    HtmlHelp& operator=(const HtmlHelp&) = delete;

    // Opens the Windows-shaped compiled help file `file` for the window `caller`: at its
    // default topic for HH_DISPLAY_TOPIC, at the topic numbered `data` for HH_HELP_CONTEXT.
    // The help window's handle, or 0 when nothing was shown.
    virtual quintptr HtmlHelpA(quintptr caller, const QString& file, unsigned command,
                               quintptr data) = 0;
};

// The help service of the calling thread: the one a test installs with HtmlHelpOverride,
// else the component's viewer installed with HtmlHelpInstallation, else none, which shows
// nothing and returns 0 (a machine without a help viewer).
HtmlHelp& currentHtmlHelp();

// Makes a help service the thread's own while the object lives: the viewer of the component,
// kept by whoever keeps the dialog's windows.
class HtmlHelpInstallation {
public:
    explicit HtmlHelpInstallation(HtmlHelp& help);
    ~HtmlHelpInstallation();
    HtmlHelpInstallation(const HtmlHelpInstallation&) = delete;
    HtmlHelpInstallation& operator=(const HtmlHelpInstallation&) = delete;

private:
    HtmlHelp* m_help;
};

// Puts a help service before the installed one while the object lives (tests).
class HtmlHelpOverride {
public:
    explicit HtmlHelpOverride(HtmlHelp& help);
    ~HtmlHelpOverride();
    HtmlHelpOverride(const HtmlHelpOverride&) = delete;
    HtmlHelpOverride& operator=(const HtmlHelpOverride&) = delete;

private:
    HtmlHelp* m_previous;
};

} // namespace kovaconf::platform
