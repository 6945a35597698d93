/*
 * Test doubles for the help viewer and the browser that record what they are asked to show. Each
 * constructor hands the object to an override member built from *this. HtmlHelpA logs every call's
 * arguments and answers with the configured window handle, and navigate appends each path it is
 * given.
 */
#include "ScriptedHelp.h"

namespace kovaconf::testing {

ScriptedHtmlHelp::ScriptedHtmlHelp()
    : m_override(*this) {}

quintptr ScriptedHtmlHelp::HtmlHelpA(quintptr caller, const QString& file, unsigned command,
                                     quintptr data) {
    // Calls are kept in arrival order, and each returns the same handle whatever its command.
    m_calls.push_back({caller, file, command, data});
    return m_window;
}

ScriptedBrowser::ScriptedBrowser()
    : m_override(*this) {}

void ScriptedBrowser::navigate(const QString& windowsPath) {
    m_pages.append(windowsPath);
}

} // namespace kovaconf::testing
