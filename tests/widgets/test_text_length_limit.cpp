/*
 * Checks that a limit of 10 characters on a plain text field holds for typing, for pasting and for
 * text set by the program, counting a line break as one character.
 */
#include "widgets/TextLengthLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using kovaconf::widgets::TextLengthLimit;

namespace {

class TextLengthLimitTest : public ::testing::Test {
protected:
    TextLengthLimitTest() {
        TextLengthLimit::install(&field, 10);
        field.show();
    }

    QPlainTextEdit field;
};

} // namespace

TEST_F(TextLengthLimitTest, TypingStopsAtTheLimitLineBreaksIncluded) {
    QTest::keyClicks(&field, QStringLiteral("Aut. n"));
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClicks(&field, QStringLiteral("1234567"));
    // The six characters of "Aut. n", the line break and "123" make 10, so the remaining keys are
    // dropped.
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Aut. n\n123"));
}

TEST_F(TextLengthLimitTest, PastedTextIsCutToWhatFitsWhereverItGoes) {
    field.setPlainText(QStringLiteral("ABCDEF"));
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(3);
    field.setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    field.paste();
    // Pasting at position 3 of six letters leaves room for 4, so only 1234 goes in.
    EXPECT_EQ(field.toPlainText(), QStringLiteral("ABC1234DEF"));
    // A shorter replacement is taken whole.
    field.selectAll();
    field.paste();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("123456"));
}

TEST_F(TextLengthLimitTest, TextSetByTheProgramIsHeldToo) {
    field.setPlainText(QStringLiteral("0123456789ABC"));
    // The extra characters are cut from the end.
    EXPECT_EQ(field.toPlainText(), QStringLiteral("0123456789"));
}
