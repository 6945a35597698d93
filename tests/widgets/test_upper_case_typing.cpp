/*
 * Checks that a line edit with upper-case typing installed turns letters entered by key or by
 * input method into capitals, while pasted text and editing keys pass untouched.
 */
#include "widgets/UpperCaseTyping.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using kovaconf::widgets::UpperCaseTyping;

namespace {

class UpperCaseTypingTest : public ::testing::Test {
protected:
    UpperCaseTypingTest() {
        field.setMaxLength(35);
        UpperCaseTyping::install(&field);
        field.show();
    }

    // One key press and release carrying `text`, as a keyboard layout with that key sends it.
    void type(const QString& text) {
        // The key code is 0 and only the text is set, so the conversion must work from the text
        // alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&field, &release);
    }

    QLineEdit field;
};

} // namespace

TEST_F(UpperCaseTypingTest, TypedLettersBecomeCapitalsAccentedOnesToo) {
    QTest::keyClicks(&field, QStringLiteral("l'aquila 2"));
    for (const char* accented : {"à", "è", "é", "ì", "ò", "ù", "ß"})
        type(QString::fromUtf8(accented));
    // The accented vowels become capitals, while ß is expected to stay as typed.
    EXPECT_EQ(field.text(), QString::fromUtf8("L'AQUILA 2ÀÈÉÌÒÙß"));
}

TEST_F(UpperCaseTypingTest, ALetterComposedByTheInputMethodBecomesACapital) {
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("ù"));
    QApplication::sendEvent(&field, &composed);
    EXPECT_EQ(field.text(), QString::fromUtf8("Ù"));
}

TEST_F(UpperCaseTypingTest, PastedTextAndEditingKeysAreLeftAlone) {
    QTest::keyClicks(&field, QStringLiteral("cantu"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QString::fromUtf8("ù di sotto"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    // Backspace removed the U, and the pasted lower-case text is kept as it is.
    EXPECT_EQ(field.text(), QString::fromUtf8("CANTù di sotto"));
}
