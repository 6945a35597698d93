// The "Installazione" page inside the dialog: a page change is a leaving of the folder of
// the telematic filings, and a picked directory is no change the close check asks about.
#include "DialogFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using kovaconf::testing::DialogFixture;
using kovaconf::widgets::MsgBoxResult;

class InstallationInDialog : public DialogFixture {};

TEST_F(InstallationInDialog, PageChangeChecksTheTelematicFolderAndNoBringsThePageBack) {
    load();
    // The focus checks below need the form to be the active window, so the test waits until it is.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* tabs = control<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(1);
    auto* telemaco = control<QLineEdit>("txttelemaco");
    telemaco->setText(QStringLiteral("C:\\QUARO\\MANCANTE"));
    telemaco->setFocus();

    // With No, the question about the missing folder keeps the page at index 1 and gives the focus
    // back to the field.
    prompt.answer(MsgBoxResult::No);
    tabs->setCurrentIndex(2);
    // Lets events queued by the page change run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.messages(),
              QStringList{QStringLiteral("Directory inesistente.Si desidera generarla ?")});
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), telemaco);

    prompt.answer(MsgBoxResult::Yes);
    tabs->setCurrentIndex(2);
    QCoreApplication::processEvents();
    // A second question is asked; Yes lets the page change and creates the folder inside the test
    // prefix.
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(QFileInfo(prefix.path(QStringLiteral("drive_c/QUARO/MANCANTE"))).isDir());
}

TEST_F(InstallationInDialog, PickedDirectoryAloneClosesWithoutTheQuestion) {
    load();
    const QByteArray before = iniBytes();
    // The next text request, here the directory picker, returns this path.
    prompt.answerText(QStringLiteral("C:\\QUARO\\ALTRI DOCUMENTI"));
    control<QToolButton>("cmdDirDoc")->click();
    EXPECT_EQ(text("txtDoc"), QStringLiteral("C:\\QUARO\\ALTRI DOCUMENTI"));
    pressAnnulla();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Cancelling writes nothing, so the file keeps its bytes.
    EXPECT_EQ(iniBytes(), before);
}

} // namespace
