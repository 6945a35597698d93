#include "modhelp.h"

#include "HelpContexts.h"
#include "ModConf.h"
#include "platform/Browser.h"
#include "platform/HtmlHelp.h"

namespace kovaconf::services {

namespace {

void openCompiledHelp(const QString& chmPath, const QString& context, quintptr hwnd) {
    const auto row = cercaContestoHelp(context);
    if (row && row->topic != 0)
        ApreHtmlHelp(chmPath, hwnd, row->topic);
}

// Only a context with a page reaches the browser: an unknown context shows nothing, not an
// empty browser window.
void openLoosePage(const QString& helpDir, const QString& context) {
    const auto row = cercaContestoHelp(context);
    if (row)
        platform::currentBrowser().navigate(helpDir + u'\\' + row->page);
}

} // namespace

void ApreHelp(const QString& helpDir, const QString& context, quintptr hwnd) {
    const QString chmPath = helpDir + QStringLiteral("\\Zadudazi.chm");
    // Present when a listing of its exact path finds a file, not a directory, there.
    if (EsisteFile(chmPath))
        openCompiledHelp(chmPath, context, hwnd);
    else
        openLoosePage(helpDir, context);
}

bool ApreHtmlHelp(const QString& chmPath, quintptr hwnd, qint32 topic) {
    platform::HtmlHelp& help = platform::currentHtmlHelp();
    const quintptr window = topic != 0
                                ? help.HtmlHelpA(hwnd, chmPath, platform::HH_HELP_CONTEXT,
                                                 static_cast<quintptr>(static_cast<quint32>(topic)))
                                : help.HtmlHelpA(hwnd, chmPath, platform::HH_DISPLAY_TOPIC, 0);
    return window != 0;
}

} // namespace kovaconf::services
