/*
 * Tests ApreHelp and ApreHtmlHelp against ScriptedHtmlHelp and ScriptedBrowser fixtures that
 * record the calls made to them. When the help folder holds Zadudazi.chm as a file, whatever the
 * case of its name, ApreHelp asks the help viewer for the context's topic number, passing the
 * caller window. Otherwise it sends the context's .htm page to the browser, built from the folder
 * exactly as written plus a backslash. Contexts match only exactly, so case, spaces and prefixes
 * matter, and unknown contexts open nothing. ApreHtmlHelp picks the command by topic and returns
 * false when the viewer reports window 0.
 */
#include "ScriptedHelp.h"
#include "TempPrefix.h"
#include "services/modhelp.h"

#include <gtest/gtest.h>

using namespace kovaconf::services;
using kovaconf::platform::HH_DISPLAY_TOPIC;
using kovaconf::platform::HH_HELP_CONTEXT;
using kovaconf::testing::ScriptedBrowser;
using kovaconf::testing::ScriptedHtmlHelp;
using kovaconf::testing::TempPrefix;

namespace {

const QString helpDir = QStringLiteral("C:\\QUARO\\help");
const QString chmPath = QStringLiteral("C:\\QUARO\\help\\Zadudazi.chm");
constexpr quintptr dialogWindow = 0x2a;

// Members are built in order, so the prefix exists before the scripted viewer and browser;
// installCompiledHelp writes into drive_c/QUARO/help, where helpDir maps.
struct ModhelpTest : ::testing::Test {
    void installCompiledHelp(const QString& fileName = QStringLiteral("Zadudazi.chm")) const {
        prefix.writeFile(QStringLiteral("drive_c/QUARO/help/") + fileName, "ITSF");
    }

    TempPrefix prefix;
    ScriptedHtmlHelp help;
    ScriptedBrowser browser;
};

TEST_F(ModhelpTest, CompiledHelpOpensTheContextsTopicOrNothing) {
    installCompiledHelp();
    struct Case {
        const char* context;
        quintptr topic; // 0: nothing is opened
    };
    // With the compiled help present, contexts that have a page but no topic, such as SMARTCARD or
    // WIZARD_2, open nothing, as do wrong case, a trailing space and the prefix CONFIG.
    const Case cases[] = {
        {"CONFIGURATORE", 82}, {"MAIN", 170},         {"WIZARD_0", 170},   {"WIZARD_1", 7},
        {"WIZARD_16BIS", 1},   {"MODELLOFIRME", 136}, {"SITUAZIONE", 201}, {"WIZARD_22", 5},
        {"SMARTCARD", 0},      {"WIZARD_2", 0},       {"WIZARD_24", 0},    {"configuratore", 0},
        {"CONFIGURATORE ", 0}, {"CONFIG", 0},         {"WIZARD_5", 0},     {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        // The call count is taken before each context, so a case that opens nothing shows no new
        // call.
        const std::size_t before = help.calls().size();
        ApreHelp(helpDir, QString::fromLatin1(c.context), dialogWindow);
        if (c.topic == 0) {
            EXPECT_EQ(help.calls().size(), before);
            continue;
        }
        ASSERT_EQ(help.calls().size(), before + 1);
        const auto& call = help.calls().back();
        EXPECT_EQ(call.caller, dialogWindow);
        EXPECT_EQ(call.file, chmPath);
        EXPECT_EQ(call.command, HH_HELP_CONTEXT);
        EXPECT_EQ(call.data, c.topic);
    }
    EXPECT_TRUE(browser.pages().isEmpty());
}

TEST_F(ModhelpTest, CompiledHelpIsFoundWhateverTheCaseOfItsName) {
    installCompiledHelp(QStringLiteral("ZADUDAZI.CHM"));
    ApreHelp(helpDir, QStringLiteral("CONFIGURATORE"), dialogWindow);
    ASSERT_EQ(help.calls().size(), 1u);
    EXPECT_EQ(help.calls().front().file, chmPath);
}

TEST_F(ModhelpTest, WithoutCompiledHelpTheContextsPageGoesToTheBrowser) {
    prefix.makeDirectory(QStringLiteral("drive_c/QUARO/help"));
    const std::pair<const char*, const char*> cases[] = {
        {"CONFIGURATORE", "GestioneConfigurazioneParametri.htm"},
        {"MAIN", "GestioneConfigurazioneParametri.htm"},
        {"SMARTCARD", "GestioneConfigurazioneParametri.htm"},
        {"WIZARD_2", "mascheraselPratica.htm"},
        {"WIZARD_24", "mascheraFraseConformità.htm"},
    };
    QStringList expected;
    for (const auto& [context, page] : cases) {
        ApreHelp(helpDir, QString::fromUtf8(context), dialogWindow);
        // Each page is expected as helpDir, one backslash, then the page name.
        expected.append(helpDir + u'\\' + QString::fromUtf8(page));
    }
    EXPECT_EQ(browser.pages(), expected);
    EXPECT_TRUE(help.calls().empty());
}

TEST_F(ModhelpTest, WithoutCompiledHelpAnUnknownContextOpensNothing) {
    for (const char* context : {"configuratore", "WIZARD_23", ""})
        ApreHelp(helpDir, QString::fromLatin1(context), dialogWindow);
    EXPECT_TRUE(browser.pages().isEmpty());
    EXPECT_TRUE(help.calls().empty());
}

// The name matches, but the entry is a folder, so the browser page is used instead.
TEST_F(ModhelpTest, AFolderNamedLikeTheCompiledHelpIsNoCompiledHelp) {
    prefix.makeDirectory(QStringLiteral("drive_c/QUARO/help/Zadudazi.chm"));
    ApreHelp(helpDir, QStringLiteral("CONFIGURATORE"), dialogWindow);
    EXPECT_TRUE(help.calls().empty());
    EXPECT_EQ(browser.pages(),
              QStringList{QStringLiteral("C:\\QUARO\\help\\GestioneConfigurazioneParametri.htm")});
}

TEST_F(ModhelpTest, TheHelpDirectoryIsUsedAsItIsWritten) {
    // A trailing separator is kept, and the concatenation doubles it.
    ApreHelp(QStringLiteral("c:\\quaro\\help\\"), QStringLiteral("IMPORT"), 0);
    // No help folder exists in this prefix, so the browser is used; window 0 is accepted.
    EXPECT_EQ(browser.pages(),
              QStringList{QStringLiteral("c:\\quaro\\help\\\\mascheraImportZadudazi.htm")});
}

TEST_F(ModhelpTest, ApreHtmlHelpOpensTheDefaultTopicForZeroAndReportsTheWindow) {
    // Topic 0 becomes HH_DISPLAY_TOPIC with data 0; a nonzero topic becomes HH_HELP_CONTEXT with
    // that number.
    EXPECT_TRUE(ApreHtmlHelp(chmPath, dialogWindow, 0));
    ASSERT_EQ(help.calls().size(), 1u);
    EXPECT_EQ(help.calls().front().command, HH_DISPLAY_TOPIC);
    EXPECT_EQ(help.calls().front().data, 0u);
    EXPECT_EQ(help.calls().front().caller, dialogWindow);

    help.setWindow(0);
    EXPECT_FALSE(ApreHtmlHelp(chmPath, dialogWindow, 82));
    EXPECT_EQ(help.calls().back().command, HH_HELP_CONTEXT);
    EXPECT_EQ(help.calls().back().data, 82u);
}

TEST(Modhelp, WithoutAHelpViewerApreHtmlHelpShowsNothing) {
    // No scripted viewer is installed in this test, so the call reports failure.
    EXPECT_FALSE(ApreHtmlHelp(chmPath, dialogWindow, 82));
}

} // namespace
