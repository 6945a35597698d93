/*
 * Covers the keyboard on the loaded dialog: which field has the focus at opening, Enter moving on,
 * Esc closing with or without a save question, F1 and Aiuto reaching the help, capitals in the
 * InfoCamere id, line breaks in the authorisation details, and typing on the tables page. Each
 * test runs on a freshly loaded form that SetUp makes the active window. The scripted help and
 * browser members record each request, so the tests read what was asked instead of opening a
 * window.
 */
#include "DialogFixture.h"
#include "ScriptedHelp.h"
#include "platform/HtmlHelp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace kovaconf;
using kovaconf::testing::DialogFixture;

namespace {

// Index of the tables page in SSTab1, counted from 0.
constexpr int tablesPage = 3;

class DialogKeyboard : public DialogFixture {
protected:
    void SetUp() override {
        load();
        // Focus and key delivery follow the active window, so without this the focusWidget checks
        // and the keys sent to controls would not behave as for a user.
        QApplication::setActiveWindow(form.get());
    }

    // A key as the user types it: to the control that has the focus.
    void press(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the focused control, as the user's would, so handlers that act on the
        // focus see the same state.
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, key, modifiers);
    }

    // These members record calls to the compiled help and to the browser, which the F1 tests read
    // back.
    kovaconf::testing::ScriptedHtmlHelp help;
    kovaconf::testing::ScriptedBrowser browser;
};

// A second load must give the focus to txtDen again, not keep the focus of the form it replaces.
TEST_F(DialogKeyboard, TheFirstFieldOfLicenzaHasTheFocusWhenTheDialogOpens) {
    EXPECT_EQ(form->focusWidget(), control("txtDen"));
    load();
    EXPECT_EQ(form->focusWidget(), control("txtDen"));
}

TEST_F(DialogKeyboard, EnterInTxtDenMovesOnAndChangesNothing) {
    auto* txtDen = control<QLineEdit>("txtDen");
    const QString before = txtDen->text();
    press(txtDen, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), control("txtEmail"));
    EXPECT_EQ(txtDen->text(), before);
    EXPECT_FALSE(form->state().Modificato);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DialogKeyboard, EscWithNothingChangedClosesWithoutAQuestion) {
    press(control("txtDen"), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(DialogKeyboard, EscAfterTypingAsksWhetherToSave) {
    press(control("txtDen"), Qt::Key_X);
    prompt.answer(widgets::MsgBoxResult::No);
    press(control("txtDen"), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_F(DialogKeyboard, F1AndAiutoOpenTheConfigurationTopicOfTheHelp) {
    // Shift+F1 and a click on Cmdhelp each make one call: same file, context command and number,
    // and the form's own window as caller.
    press(control("txtDen"), Qt::Key_F1, Qt::ShiftModifier);
    QTest::mouseClick(control("Cmdhelp"), Qt::LeftButton);
    ASSERT_EQ(help.calls().size(), 2u);
    for (const auto& call : help.calls()) {
        EXPECT_EQ(call.file, QStringLiteral("C:\\QUARO\\help\\Zadudazi.chm"));
        EXPECT_EQ(call.command, platform::HH_HELP_CONTEXT);
        EXPECT_EQ(call.data, 82u);
        EXPECT_EQ(call.caller, quintptr(form->winId()));
    }
    EXPECT_FALSE(form->state().Modificato);
}

TEST_F(DialogKeyboard, WithoutTheCompiledHelpF1OpensTheConfigurationPageInTheBrowser) {
    // With the .chm gone from the prefix, F1 falls back to the HTML page in the browser and makes
    // no call to the compiled help.
    ASSERT_TRUE(QFile::remove(prefix.path(QStringLiteral("drive_c/QUARO/help/Zadudazi.chm"))));
    press(control("txtDen"), Qt::Key_F1);
    EXPECT_TRUE(help.calls().empty());
    EXPECT_EQ(browser.pages(),
              QStringList{QStringLiteral("C:\\QUARO\\help\\GestioneConfigurazioneParametri.htm")});
}

TEST_F(DialogKeyboard, TheInfoCamereIdIsTypedInCapitals) {
    auto* id = control<QLineEdit>("IDInfoC");
    id->clear();
    id->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(id, QStringLiteral("ab1"));
    // An accented letter, as an Italian keyboard types it.
    QTest::sendKeyEvent(QTest::Press, id, Qt::Key_Egrave, QStringLiteral("è"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, id, Qt::Key_Egrave, QStringLiteral("è"), Qt::NoModifier);
    EXPECT_EQ(id->text(), QStringLiteral("AB1È"));
    EXPECT_TRUE(form->state().Modificato);
}

TEST_F(DialogKeyboard, CtrlEnterBreaksTheLineOfTheAuthorisationDetails) {
    control<QTabWidget>("SSTab1")->setCurrentIndex(tablesPage);
    auto* txtest = control<QPlainTextEdit>("txtest");
    // As the authorisations' editor opens it for an entry.
    txtest->setEnabled(true);
    txtest->setPlainText(QStringLiteral("Aut. n. 12"));
    txtest->moveCursor(QTextCursor::End);
    // Ctrl+Return inserts a line break at the end; plain Return then moves the focus on and leaves
    // the text as it was.
    press(txtest, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(txtest, QStringLiteral("del 2024"));
    EXPECT_EQ(txtest->toPlainText(), QStringLiteral("Aut. n. 12\ndel 2024"));
    // The tables page writes to the databases itself: its typing is no change of the dialog.
    EXPECT_FALSE(form->state().Modificato);
    press(txtest, Qt::Key_Return);
    EXPECT_NE(form->focusWidget(), txtest);
    EXPECT_EQ(txtest->toPlainText(), QStringLiteral("Aut. n. 12\ndel 2024"));
}

TEST_F(DialogKeyboard, TypingOnTheTablesPageMarksNothing) {
    control<QTabWidget>("SSTab1")->setCurrentIndex(tablesPage);
    auto* grid = control<QTableView>("DataGridCom");
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, Qt::Key_Z);
    EXPECT_FALSE(form->state().Modificato);
}

} // namespace
