// The "Licenza" page alone: its load from the model and the dialog state's cnCom, the
// values and the focus it gives the checks and the save, and a load without its database.
#include "PageFixture.h"
#include "database/CodedItem.h"
#include "dialog/pages/LicencePage.h"
#include "platform/KovaError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

using kovaconf::KovaError;
using kovaconf::database::codedItemCode;
using kovaconf::dialog::ChamberEntry;
using kovaconf::dialog::LicencePage;
using kovaconf::testing::PageFixture;

// Adds nothing to PageFixture; each test builds its page through makePage and reads the fixture's
// model, prompt and state directly.
class LicencePageTest : public PageFixture {};

TEST_F(LicencePageTest, LoadShowsTheModelAndTheAccessorsGiveBackWhatIsShown) {
    const auto page = makePage<LicencePage>();
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Licenza"));
    EXPECT_EQ(page->objectName(), QStringLiteral("pageLicenza"));
    // The window title and object name checked above are set when the page is built, before any
    // load; the accessors below are only meaningful after load has run.
    page->load(model());

    EXPECT_EQ(page->denominazione(), QStringLiteral("Studio Associato Bianchi & Ferrè"));
    EXPECT_EQ(page->email(), QStringLiteral("segreteria@studiobianchiferre.it"));
    EXPECT_EQ(page->userIdInfoCamere(), QStringLiteral("BFST0427"));
    // The two site values are compared with the model's own getters rather than literals, so these
    // checks hold whatever the demo data stores there.
    EXPECT_EQ(page->sitoInvio(), model().SitoInvio());
    EXPECT_EQ(page->sitoPdfa(), model().Sitopdfa());
    EXPECT_EQ(page->gestorePosta(), QStringLiteral("Microsoft Outlook"));
    // A count above one checks that the load filled both combos, without tying the test to their
    // exact items.
    EXPECT_GT(control<QComboBox>(*page, "cmbProv")->count(), 1);
    EXPECT_GT(control<QComboBox>(*page, "cmbBol")->count(), 1);

    // The chambers come back in grid order, and each province and stamp-duty code is read through
    // codedItemCode from the item the entry carries.
    const QList<ChamberEntry> chambers = page->chambers();
    QStringList provinces;
    QStringList modes;
    for (const ChamberEntry& chamber : chambers) {
        provinces.append(codedItemCode(chamber.provinceItem));
        modes.append(codedItemCode(chamber.stampDutyItem));
    }
    EXPECT_EQ(provinces, (QStringList{QStringLiteral("PD"), QStringLiteral("MI"),
                                      QStringLiteral("FC"), QStringLiteral("AQ")}));
    EXPECT_EQ(modes, (QStringList{QStringLiteral("E"), QStringLiteral("O"), QStringLiteral("N"),
                                  QStringLiteral("E")}));
    // The ASSERT guards the at(3) and at(2) reads below, which would be out of range on a shorter
    // list.
    ASSERT_EQ(chambers.size(), 4);
    EXPECT_TRUE(chambers.at(3).estremi.startsWith(QStringLiteral("AQ: aut. ")));
    // The third chamber, the FC one with mode N, has no estremi, so an empty string is expected
    // rather than a prefix like the AQ one.
    EXPECT_EQ(chambers.at(2).estremi, QString());

    // The accessors read the fields as the user leaves them, blanks included.
    control<QLineEdit>(*page, "txtDen")->setText(QStringLiteral("  Rossi  "));
    // Index -1 leaves the combo with no current item, which gestorePosta reports as an empty
    // string.
    control<QComboBox>(*page, "cmbGestPosta")->setCurrentIndex(-1);
    // takeTopLevelItem hands the row to the caller, hence the delete; the first chamber is then
    // the former second one, MI.
    delete control<QTreeWidget>(*page, "lvwCCIAA")->takeTopLevelItem(0);
    EXPECT_EQ(page->denominazione(), QStringLiteral("  Rossi  "));
    EXPECT_EQ(page->gestorePosta(), QString());
    EXPECT_EQ(codedItemCode(page->chambers().first().provinceItem), QStringLiteral("MI"));
    // Neither the load nor any accessor raised a prompt.
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(LicencePageTest, FocusGoesToTheNamedField) {
    const auto page = makePage<LicencePage>();
    page->activateWindow();
    page->focusGestorePosta();
    EXPECT_EQ(page->focusWidget(), control(*page, "cmbGestPosta"));
    page->focusDenominazione();
    EXPECT_EQ(page->focusWidget(), control(*page, "txtDen"));
}

TEST_F(LicencePageTest, WithoutTheCommonDatabaseTheLoadFails) {
    // The connections are closed before the page is made, so load finds no common database to read
    // and throws KovaError.
    state.connections.close();
    const auto page = makePage<LicencePage>();
    EXPECT_THROW(page->load(model()), KovaError);
}

} // namespace
