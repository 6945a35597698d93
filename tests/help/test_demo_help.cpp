/*
 * Builds the demo prefix in a temporary folder. It then checks that the help service, given the
 * help folder and a context name, opens one help window on the file, at the topic of the latest
 * request.
 */
#include "TempPrefix.h"
#include "demo/DemoPrefix.h"
#include "help/ChmBrowser.h"
#include "help/HelpWindow.h"
#include "help/HelpWindows.h"
#include "platform/HtmlHelp.h"
#include "services/modhelp.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace kovaconf;

namespace {

// Only visible HelpWindows count.
QList<help::HelpWindow*> helpWindows() {
    QList<help::HelpWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<help::HelpWindow*>(widget); window && window->isVisible())
            windows.append(window);
    }
    return windows;
}

TEST(DemoHelp, TheDialogsContextOpensTheDemoHelpAtItsTopic) {
    const kovaconf::testing::TempPrefix prefix;
    demo::buildDemoPrefix(prefix.root());
    help::HelpWindows viewer;
    const platform::HtmlHelpInstallation installation(viewer);

    // Two requests for the same help file reuse one window, which shows the second context's page.
    services::ApreHelp(QStringLiteral("C:\\QUARO\\help"), QStringLiteral("CONFIGURATORE"), 0);
    services::ApreHelp(QStringLiteral("C:\\QUARO\\help"), QStringLiteral("IMPORT"), 0);

    const auto windows = helpWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.front()->windowTitle(), QStringLiteral("Guida di QUARO"));
    EXPECT_EQ(windows.front()->browser().source(),
              QUrl(QStringLiteral("chm:/mascheraImportZadudazi.htm")));
}

} // namespace
