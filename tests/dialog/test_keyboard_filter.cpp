/*
 * Drives a KeyboardFilter installed on a small dialog with real key and mouse events. It checks
 * three effects: where the focus goes, what text the fields hold, and whether
 * DialogState::Modificato is set. The filter gets two callbacks from the fixture: one tells
 * whether the tables page is current and one counts help openings. F1 and the help button open
 * help, Enter moves the focus, and Ctrl+Enter breaks lines only in a field of several lines. Typed
 * text marks the dialog changed, except on the tables page or in windows the form owns.
 */
#include "dialog/DialogState.h"
#include "dialog/KeyboardFilter.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using kovaconf::dialog::DialogState;
using kovaconf::dialog::KeyboardFilter;

namespace {

// Index of the page where typing must not count as a change; the filter's first callback compares
// the current tab with it.
constexpr int tablesPage = 1;

// A dialog in small: a page of fields, a "Tabelle" page with a field, and a help button.
class KeyboardFilterTest : public ::testing::Test {
protected:
    // The widgets are created without a parent; adding them to the layouts moves them into form,
    // which then deletes them.
    KeyboardFilterTest() {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(tabs);
        auto* fields = new QWidget;
        auto* fieldsLayout = new QVBoxLayout(fields);
        for (QWidget* field : {static_cast<QWidget*>(txtDen), static_cast<QWidget*>(txtInd),
                               static_cast<QWidget*>(txtest)})
            fieldsLayout->addWidget(field);
        tabs->addTab(fields, QStringLiteral("Licenza"));
        auto* tables = new QWidget;
        (new QVBoxLayout(tables))->addWidget(txtTabella);
        tabs->addTab(tables, QStringLiteral("Tabelle"));
        layout->addWidget(Cmdhelp);
        // The button goes to the filter's own slot, so a click takes the same help path as F1.
        QObject::connect(Cmdhelp, &QPushButton::clicked, &filter, &KeyboardFilter::Cmdhelp_Click);
        form.show();
        // Key events and focus changes need form to be the active window.
        QApplication::setActiveWindow(&form);
    }

    // A key as the user types it: to the control that has the focus.
    void press(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Setting the focus first sends the key where a user's key would go.
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, key, modifiers);
    }

    QDialog form;
    QTabWidget* tabs = new QTabWidget;
    QLineEdit* txtDen = new QLineEdit(QStringLiteral("Rossi"));
    QLineEdit* txtInd = new QLineEdit;
    QPlainTextEdit* txtest = new QPlainTextEdit(QStringLiteral("Aut. n. 1"));
    QLineEdit* txtTabella = new QLineEdit;
    QPushButton* Cmdhelp = new QPushButton(QStringLiteral("Aiuto"));
    DialogState state;
    int helpOpened = 0;
    // Declared after form, state and the widgets, so those exist when the filter is built and are
    // destroyed only after it.
    KeyboardFilter filter{
        &form,
        state,
        {[this] { return tabs->currentIndex() == tablesPage; }, [this] { ++helpOpened; }}};
};

TEST_F(KeyboardFilterTest, F1WithAnyModifierOpensTheHelpOnceAndTypesNothing) {
    const Qt::KeyboardModifiers modifiers[] = {
        Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    int expected = 0;
    for (const auto modifier : modifiers) {
        press(txtDen, Qt::Key_F1, modifier);
        // Each press must raise the count by exactly one, whatever the modifiers.
        EXPECT_EQ(helpOpened, ++expected) << int(modifier);
    }
    EXPECT_EQ(txtDen->text(), QStringLiteral("Rossi"));
    EXPECT_FALSE(state.Modificato);
}

TEST_F(KeyboardFilterTest, TheHelpButtonOpensTheHelpThroughTheKeyboardPath) {
    QTest::mouseClick(Cmdhelp, Qt::LeftButton);
    EXPECT_EQ(helpOpened, 1);
    EXPECT_FALSE(state.Modificato);
}

TEST_F(KeyboardFilterTest, EnterMovesOneControlOnAndLeavesTextAndChangesAlone) {
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        press(txtDen, enter);
        EXPECT_EQ(QApplication::focusWidget(), txtInd);
        EXPECT_EQ(txtDen->text(), QStringLiteral("Rossi"));
    }
    press(txtest, Qt::Key_Return);
    // Enter leaves even a field of several lines instead of adding a line to it.
    EXPECT_NE(QApplication::focusWidget(), txtest);
    EXPECT_EQ(txtest->toPlainText(), QStringLiteral("Aut. n. 1"));
    EXPECT_FALSE(state.Modificato);
}

TEST_F(KeyboardFilterTest, CtrlEnterBreaksTheLineOfAFieldOfSeveralLines) {
    txtest->moveCursor(QTextCursor::End);
    press(txtest, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(txtest, QStringLiteral("del 2024"));
    EXPECT_EQ(txtest->toPlainText(), QStringLiteral("Aut. n. 1\ndel 2024"));
    EXPECT_EQ(QApplication::focusWidget(), txtest);
    EXPECT_TRUE(state.Modificato);

    state.Modificato = false;
    press(txtDen, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(txtDen->text(), QStringLiteral("Rossi"));
    EXPECT_FALSE(state.Modificato);
}

TEST_F(KeyboardFilterTest, TypingMarksTheDialogChangedAndEditingKeysAloneDoNot) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool changes;
    };
    const Case cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, true},
        {"capital", Qt::Key_A, Qt::ShiftModifier, true},
        {"digit", Qt::Key_7, Qt::NoModifier, true},
        {"blank", Qt::Key_Space, Qt::NoModifier, true},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
        {"arrow", Qt::Key_Left, Qt::NoModifier, false},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        state.Modificato = false;
        // Esc by default closes a QDialog, so the form is shown again before each key.
        form.show();
        press(txtInd, c.key, c.modifiers);
        EXPECT_EQ(state.Modificato, c.changes) << c.what;
    }
}

TEST_F(KeyboardFilterTest, TypingOnTheTablesPageMarksNothing) {
    tabs->setCurrentIndex(tablesPage);
    press(txtTabella, Qt::Key_A);
    // On the tables page the key is still typed; only the change flag stays down.
    EXPECT_EQ(txtTabella->text(), QStringLiteral("a"));
    EXPECT_FALSE(state.Modificato);
    tabs->setCurrentIndex(0);
    press(txtInd, Qt::Key_A);
    EXPECT_TRUE(state.Modificato);
}

TEST_F(KeyboardFilterTest, AKeyThatReachesNoFieldMarksNothing) {
    // A key sent to the form while a field has the focus is not typed into any field.
    txtDen->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&form, Qt::Key_A);
    EXPECT_FALSE(state.Modificato);
}

TEST_F(KeyboardFilterTest, FieldsAddedLaterAreWatchedToo) {
    auto* later = new QLineEdit;
    tabs->widget(0)->layout()->addWidget(later);
    QApplication::processEvents(); // the layout shows its new field
    ASSERT_TRUE(later->isVisible());
    // Enter moving on from the new field shows that the filter reaches widgets added after it was
    // built.
    press(later, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), later);
    press(later, Qt::Key_B);
    EXPECT_TRUE(state.Modificato);
}

TEST_F(KeyboardFilterTest, WindowsThatTheFormOwnsKeepTheirKeys) {
    auto* owned = new QWidget(&form, Qt::Window);
    auto* field = new QLineEdit(owned);
    owned->show();
    QApplication::setActiveWindow(owned);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_F1})
        press(field, key);
    // The owned window's field gets its letter and keeps the focus after Enter, and F1 opens no
    // help.
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(helpOpened, 0);
    EXPECT_FALSE(state.Modificato);
}

} // namespace
