// modhelp: opens the help for a screen named by a context, in the compiled help Zadudazi.chm
// when the help directory holds it, else in the loose pages of the same help in the browser.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kovaconf::services {

// Shows the help for `context` from the help directory `helpDir` (used as it is, without a
// trailing separator) for the window `hwnd`. With Zadudazi.chm present, its topic, or nothing
// for a context without one; without it, the context's page in the browser. A context that
// is not in the table shows nothing. Reports nothing, and nothing fails loudly.
void ApreHelp(const QString& helpDir, const QString& context, quintptr hwnd);

// Opens the compiled help `chmPath` for the window `hwnd` at `topic`, or at the file's
// default topic for 0. True when a help window was shown.
bool ApreHtmlHelp(const QString& chmPath, quintptr hwnd, qint32 topic);

} // namespace kovaconf::services
