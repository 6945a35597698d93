// The helpers of the dialog's fields: the Validate event, the directory picker into a
// field and the file dialog control that keeps its last choice.
#include "ScriptedPrompt.h"
#include "widgets/CommonDialog.h"
#include "widgets/DirectoryField.h"
#include "widgets/LeaveValidation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using kovaconf::testing::PromptRecord;
using kovaconf::testing::ScriptedPrompt;
using kovaconf::widgets::chooseDirectoryInto;
using kovaconf::widgets::CommonDialog;
using kovaconf::widgets::LeaveValidation;

namespace {

// A window with a validated field, a second field and a button.
class LeaveValidationTest : public ::testing::Test {
protected:
    // validation is built with field, whose default member initialiser has already run because
    // field is declared first; the check counts its calls and returns cancel, where true means the
    // field keeps the focus.
    LeaveValidationTest()
        : validation(field, [this] {
            ++checks;
            return cancel;
        }) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(button);
        // kept counts focusKept; the traces below show it is raised on each cancelled leave but
        // not on an allowed one.
        QObject::connect(&validation, &LeaveValidation::focusKept, [this] { ++kept; });
        window.show();
        // Focus moves only inside the active window, so the test waits for activation before
        // giving field the focus.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Ok"), &window);
    LeaveValidation validation;
    int checks = 0;
    int kept = 0;
    bool cancel = false;
};

} // namespace

TEST_F(LeaveValidationTest, LeavingByTabOrClickRunsTheCheckAndCancelKeepsTheFocus) {
    cancel = true;
    QTest::keyClick(field, Qt::Key_Tab);
    // Runs the events posted by the key click before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Every further attempt checks again.
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The click on the button is a cancelled leave too: kept becomes 2 here, and the next tab
    // leaves it unchanged.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(QApplication::focusWidget(), field);

    cancel = false;
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 3);
    // kept stays at 2, because an allowed leave raises no focusKept.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(QApplication::focusWidget(), other);

    // Leaving another field checks nothing.
    QTest::keyClick(other, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // checks stays at 3, since only the validated field is watched.
    EXPECT_EQ(checks, 3);
}

TEST_F(LeaveValidationTest, FocusLeavingTheWindowIsNoLeavingOfTheField) {
    cancel = true;
    // Activating another window takes the focus out of this one, yet the check count stays 0; on
    // return the focus is back in field.
    QWidget second;
    second.show();
    QApplication::setActiveWindow(&second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    EXPECT_EQ(checks, 0);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(checks, 0);
}

TEST(DirectoryField, ChoiceFillsTheFieldAsReturnedBlanksChangeNothing) {
    ScriptedPrompt prompt;
    QLineEdit field(QStringLiteral("C:\\QUARO\\DATI"));
    int edits = 0;
    QObject::connect(&field, &QLineEdit::textEdited, [&edits] { ++edits; });
    // Each answer runs through the same field in turn. Spaces around a real path are kept as
    // returned, a blank or empty answer leaves the previous text, and a network path replaces it.
    const struct {
        QString answer;
        QString expected;
    } cases[] = {
        {QStringLiteral(" C:\\Nuova cartella "), QStringLiteral(" C:\\Nuova cartella ")},
        {QStringLiteral("   "), QStringLiteral(" C:\\Nuova cartella ")},
        {QString(), QStringLiteral(" C:\\Nuova cartella ")},
        {QStringLiteral("\\\\server\\share"), QStringLiteral("\\\\server\\share")},
    };
    for (const auto& testCase : cases) {
        prompt.answerText(testCase.answer);
        chooseDirectoryInto(field, prompt);
        EXPECT_EQ(field.text(), testCase.expected) << testCase.answer.toStdString();
    }
    // textEdited fires only on user edits, so 0 shows that the text is always set by the program.
    EXPECT_EQ(edits, 0);
    ASSERT_EQ(prompt.records().size(), 4U);
    EXPECT_EQ(prompt.records().front().kind, PromptRecord::Kind::Directory);
}

TEST(CommonDialog, CancelKeepsTheLastFileChosen) {
    ScriptedPrompt prompt;
    CommonDialog dialog(QStringLiteral("Selezione"), QStringLiteral("Eseguibili (*.exe)|*.exe"));
    // An empty answer is a cancelled dialog: the first leaves FileName empty, and the third keeps
    // the file chosen by the second.
    prompt.answerText(QString());
    dialog.ShowOpen(prompt);
    EXPECT_TRUE(dialog.FileName().isEmpty());
    prompt.answerText(QStringLiteral("C:\\DIKE\\DIKE.EXE"));
    dialog.ShowOpen(prompt);
    prompt.answerText(QString());
    dialog.ShowOpen(prompt);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("C:\\DIKE\\DIKE.EXE"));
    ASSERT_EQ(prompt.records().size(), 3U);
    // The prompt gets the dialog's title and its filter string as written, pipe separators
    // included.
    EXPECT_EQ(prompt.records().back().title, QStringLiteral("Selezione"));
    EXPECT_EQ(prompt.records().back().text, QStringLiteral("Eseguibili (*.exe)|*.exe"));
}
