// The "Importazione" page alone: its lists from the dialog state's cnPra with nothing
// selected, the applications from the model as the save reads them, and a load without
// its database.
#include "PageFixture.h"
#include "dialog/pages/ImportPage.h"
#include "platform/KovaError.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

using kovaconf::KovaError;
using kovaconf::dialog::ImportApplication;
using kovaconf::dialog::ImportPage;
using kovaconf::testing::PageFixture;

// Adds nothing to the fixture: each test builds its own page.
class ImportPageTest : public PageFixture {};

TEST_F(ImportPageTest, LoadShowsTheListsAndTheApplicationsOfTheModel) {
    const auto page = makePage<ImportPage>();
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Importazione"));
    page->load(model());
    // Each list starts with nothing selected (index -1), and its first item is the blank entry.
    for (const char* list : {"cmbTipoImp", "cmbLoc", "cmbImpDa"}) {
        EXPECT_EQ(control<QComboBox>(*page, list)->currentIndex(), -1) << list;
        EXPECT_EQ(control<QComboBox>(*page, list)->itemText(0), QString()) << list;
    }
    EXPECT_GT(control<QComboBox>(*page, "cmbImpDa")->count(), 1);

    const QList<ImportApplication> applications = page->applications();
    ASSERT_GE(applications.size(), 2);
    for (int i = 0; i < applications.size(); ++i) {
        // The model's application accessors count from 1, while the page's rows count from 0.
        EXPECT_EQ(applications.at(i).name, model().AppName(i + 1)) << i;
        EXPECT_EQ(applications.at(i).location, model().AppLoc(i + 1)) << i;
        EXPECT_EQ(applications.at(i).method, model().AppMethod(i + 1)) << i;
        EXPECT_EQ(applications.at(i).path, model().AppPath(i + 1)) << i;
    }
    // The second application's UNC path is kept as the model gives it.
    EXPECT_EQ(applications.at(1).path, QStringLiteral("\\\\SERVER\\STUDIO\\ANAGRAFICHE"));

    // applications() reads the tree at each call, so a row taken straight from the widget is
    // missing from the next result.
    delete control<QTreeWidget>(*page, "lvwAppl")->takeTopLevelItem(0);
    EXPECT_EQ(page->applications().size(), applications.size() - 1);
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(ImportPageTest, WithoutTheFilingsDatabaseTheLoadFails) {
    // The connections are closed before the page is built. The load then throws KovaError instead
    // of showing partial lists.
    state.connections.close();
    const auto page = makePage<ImportPage>();
    EXPECT_THROW(page->load(model()), KovaError);
}

} // namespace
