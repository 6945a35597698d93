// The "Installazione" page alone: the database directories of each mode, the other fields
// and the installed components from the model, and the values and focus it gives the
// checks and the save.
#include "PageFixture.h"
#include "demo/DemoPrefix.h"
#include "dialog/pages/InstallationPage.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

using kovaconf::database::DatabaseDirectories;
using kovaconf::dialog::InstallationPage;
using kovaconf::testing::PageFixture;

class InstallationPageTest : public PageFixture {
protected:
    // The fixed order comuni, pratiche, anagrafico lets a QStringList comparison show which
    // directory differs.
    static QStringList texts(const DatabaseDirectories& directories) {
        return {directories.comuni, directories.pratiche, directories.anagrafico};
    }
};

TEST_F(InstallationPageTest, DatabaseDirectoriesFollowTheModeOfTheState) {
    // The page is built after ModoTM is set. Each mode must show its own set of demo directories,
    // including anagrafico in txtDbAna.
    for (const bool modoTM : {false, true}) {
        state.ModoTM = modoTM;
        const auto page = makePage<InstallationPage>();
        EXPECT_EQ(page->windowTitle(), QStringLiteral("Installazione"));
        page->showDatabaseDirectories(model());
        const DatabaseDirectories expected = modoTM
                                                 ? kovaconf::demo::tuttoModelliDatabaseDirectories()
                                                 : kovaconf::demo::normalDatabaseDirectories();
        EXPECT_EQ(texts(page->databaseDirectories()), texts(expected)) << modoTM;
        EXPECT_EQ(control<QLineEdit>(*page, "txtDbAna")->text(), expected.anagrafico) << modoTM;
    }
}

TEST_F(InstallationPageTest, LoadShowsTheModelAndTheAccessorsGiveBackWhatIsShown) {
    const auto page = makePage<InstallationPage>();
    page->load(model());
    EXPECT_EQ(page->documenti(), QStringLiteral("C:\\QUARO\\DOCUMENTI"));
    EXPECT_EQ(page->programmi(), QStringLiteral("C:\\QUARO\\PROGRAMMI"));
    EXPECT_EQ(page->archiviazione(), QStringLiteral("C:\\QUARO\\ARCHIVIO"));
    EXPECT_EQ(page->driveTrasmissione(), QStringLiteral("A:\\"));
    EXPECT_EQ(page->trasmissioneTelematica(), QStringLiteral("C:\\QUARO\\PRTELE\\DATI"));
    EXPECT_EQ(page->programmaFirma(), model().ProgFirma());
    EXPECT_GT(control<QTreeWidget>(*page, "lvwComp")->topLevelItemCount(), 0);

    control<QLineEdit>(*page, "txtDrive")->setText(QStringLiteral(" B:\\ "));
    EXPECT_EQ(page->driveTrasmissione(), QStringLiteral(" B:\\ "));
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(InstallationPageTest, FocusGoesToTheNamedField) {
    const auto page = makePage<InstallationPage>();
    // The page is made active so focusWidget follows each focus call, and each call moves the
    // focus to its named field.
    page->activateWindow();
    page->focusTrasmissioneTelematica();
    EXPECT_EQ(page->focusWidget(), control(*page, "txttelemaco"));
    page->focusDriveTrasmissione();
    EXPECT_EQ(page->focusWidget(), control(*page, "txtDrive"));
}

} // namespace
