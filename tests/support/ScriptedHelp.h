// The help service and the browser of the tests: record what the code under test asks them to
// show. Each installs itself for the thread while it lives.
#pragma once

#include "platform/Browser.h"
#include "platform/HtmlHelp.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovaconf::testing {

struct HtmlHelpCall {
    quintptr caller = 0;
    QString file;
    unsigned command = 0;
    quintptr data = 0;
};

class ScriptedHtmlHelp final : public platform::HtmlHelp {
public:
    ScriptedHtmlHelp();

    // The window handle every call returns; 0 stands for a help viewer that shows nothing.
    void setWindow(quintptr window) { m_window = window; }
    const std::vector<HtmlHelpCall>& calls() const { return m_calls; }

    quintptr HtmlHelpA(quintptr caller, const QString& file, unsigned command,
                       quintptr data) override;

private:
    platform::HtmlHelpOverride m_override;
    quintptr m_window = 0x4711;
    std::vector<HtmlHelpCall> m_calls;
};

class ScriptedBrowser final : public platform::Browser {
public:
    ScriptedBrowser();

    // The Windows-shaped paths shown, in order.
    const QStringList& pages() const { return m_pages; }

    void navigate(const QString& windowsPath) override;

private:
    platform::BrowserOverride m_override;
    QStringList m_pages;
};

} // namespace kovaconf::testing
