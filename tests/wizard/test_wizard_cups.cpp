#include "CupsScheduler.h"
#include "QuaroIni.h"
#include "WizardFixture.h"

#include <QComboBox>

using kovaconf::testing::CupsScheduler;
using kovaconf::testing::iniEntry;
using kovaconf::testing::WizardFixture;

// End to end on a real scheduler: the set-up program adds two queues with lpadmin while
// the wizard waits; the one CUPS lists first is recorded.
TEST_F(WizardFixture, QueueAddedInCupsDuringTheWaitIsRecorded) {
    const CupsScheduler cups;
    if (!cups.failure().isEmpty())
        GTEST_SKIP() << cups.failure().toStdString();
    ASSERT_TRUE(cups.addQueue(QStringLiteral("Esistente")));
    setSetUpProgram(CupsScheduler::addQueueCommand(QStringLiteral("Zeta_PCL")) +
                    QStringLiteral(" && ") +
                    CupsScheduler::addQueueCommand(QStringLiteral("Stampante_PCL")));
    open();
    const auto* snapshot = control<QComboBox>("cmbprinter");
    ASSERT_EQ(snapshot->count(), 2);
    EXPECT_EQ(snapshot->itemText(1), QStringLiteral("Esistente"));

    pressAvanti();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(iniEntry(iniPath(), QStringLiteral("STAMPA"), QStringLiteral("STAMPANTEPCL")),
              QStringLiteral("Stampante_PCL"));
}
