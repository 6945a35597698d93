// The prompt interface: the real message box shows the caption, text, icon and buttons
// of each style and answers with the button pressed; the input box and the file
// filters; the scripted prompt the other dialog tests rely on.
#include "ScriptedPrompt.h"
#include "widgets/FileFilter.h"
#include "widgets/WidgetPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using kovaconf::testing::PromptRecord;
using kovaconf::testing::ScriptedPrompt;
using kovaconf::widgets::currentPrompt;
using kovaconf::widgets::messageBoxLayout;
using kovaconf::widgets::MsgBoxResult;
using kovaconf::widgets::qtNameFilters;
using kovaconf::widgets::WidgetPrompt;
namespace msgbox = kovaconf::widgets::msgbox;

namespace {

// Runs `inspect` on the modal dialog that the code under test opens next.
void whenModalOpens(std::function<void(QWidget*)> inspect) {
    // The zero-delay timer fires only when an event loop runs, which here is the modal dialog's
    // own loop, so this must be called before the call that opens the dialog; ASSERT_NE returns
    // only from this lambda.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        inspect(modal);
    });
}

TEST(MessageBoxLayout, StylesGiveTheirIconAndButtons) {
    using Button = QMessageBox::StandardButton;
    // Styles combine by addition, an icon value plus a button-set value. Each expected list pairs
    // a standard button with the result it gives, in the order messageBoxLayout lists them.
    const struct {
        int style;
        QMessageBox::Icon icon;
        std::vector<std::pair<Button, MsgBoxResult>> buttons;
    } cases[] = {
        {msgbox::vbOKOnly, QMessageBox::NoIcon, {{Button::Ok, MsgBoxResult::Ok}}},
        {msgbox::vbCritical, QMessageBox::Critical, {{Button::Ok, MsgBoxResult::Ok}}},
        {msgbox::vbInformation, QMessageBox::Information, {{Button::Ok, MsgBoxResult::Ok}}},
        {msgbox::vbYesNo,
         QMessageBox::NoIcon,
         {{Button::Yes, MsgBoxResult::Yes}, {Button::No, MsgBoxResult::No}}},
        {msgbox::vbYesNo + msgbox::vbQuestion,
         QMessageBox::Question,
         {{Button::Yes, MsgBoxResult::Yes}, {Button::No, MsgBoxResult::No}}},
        {msgbox::vbOKCancel + msgbox::vbExclamation,
         QMessageBox::Warning,
         {{Button::Ok, MsgBoxResult::Ok}, {Button::Cancel, MsgBoxResult::Cancel}}},
    };
    for (const auto& c : cases) {
        const auto layout = messageBoxLayout(c.style);
        EXPECT_EQ(layout.icon, c.icon) << c.style;
        EXPECT_EQ(layout.buttons, c.buttons) << c.style;
    }
}

TEST(WidgetPrompt, MessageBoxShowsCaptionTextIconAndAnswersTheButtonPressed) {
    const struct {
        int style;
        QMessageBox::Icon icon;
        QStringList buttons;
        int press;
        MsgBoxResult answer;
    } cases[] = {
        {msgbox::vbCritical, QMessageBox::Critical, {QStringLiteral("OK")}, 0, MsgBoxResult::Ok},
        {msgbox::vbYesNo,
         QMessageBox::NoIcon,
         {QStringLiteral("Sì"), QStringLiteral("No")},
         0,
         MsgBoxResult::Yes},
        {msgbox::vbYesNo,
         QMessageBox::NoIcon,
         {QStringLiteral("Sì"), QStringLiteral("No")},
         1,
         MsgBoxResult::No},
    };
    for (const auto& c : cases) {
        // c is captured by reference, which holds because the timer fires inside the msgBox call
        // below, during the same loop pass.
        whenModalOpens([&c](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            // The caption keeps its two spaces, so the title must be passed through unchanged.
            EXPECT_EQ(box->windowTitle(), QStringLiteral("QUARO  - Configurazione"));
            EXPECT_EQ(box->text(), QStringLiteral("Inserire il drive"));
            EXPECT_EQ(box->icon(), c.icon);
            QStringList texts;
            const auto buttons = box->buttons();
            for (QAbstractButton* button : buttons)
                texts.append(button->text());
            // Button texts are compared sorted, so the order in which the platform lays out the
            // buttons does not matter; the expected texts are the Italian ones.
            std::sort(texts.begin(), texts.end());
            QStringList expected = c.buttons;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(texts, expected);
            const auto layout = messageBoxLayout(c.style);
            // Presses the button found through entry c.press of the layout; for vbYesNo, index 1
            // is No.
            box->button(layout.buttons.at(static_cast<std::size_t>(c.press)).first)->click();
        });
        WidgetPrompt prompt;
        EXPECT_EQ(prompt.msgBox(QStringLiteral("Inserire il drive"), c.style,
                                QStringLiteral("QUARO  - Configurazione")),
                  c.answer);
    }
}

TEST(WidgetPrompt, InputBoxGivesTheTextOrNothingWhenCancelled) {
    WidgetPrompt prompt;
    whenModalOpens([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("Ricerca Comuni"));
        EXPECT_EQ(input->labelText(), QStringLiteral("Indicare il comune od un suo frammento :"));
        input->setTextValue(QStringLiteral("L'AQ"));
        // Accepting returns the text in the box.
        input->accept();
    });
    EXPECT_EQ(prompt.inputBox(QStringLiteral("Indicare il comune od un suo frammento :"),
                              QStringLiteral("Ricerca Comuni"), QString()),
              QStringLiteral("L'AQ"));

    whenModalOpens([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("typed"));
        // Rejecting returns a null text even though something was typed.
        input->reject();
    });
    EXPECT_EQ(
        prompt.inputBox(QStringLiteral("Indicare"), QStringLiteral("Ricerca Comuni"), QString()),
        QString());
}

TEST(FileFilter, PairsBecomeQtNameFilters) {
    // Each pair of description and pattern becomes one Qt filter. Spaces around the pipes are
    // trimmed, every pattern gains an upper-case twin, *.* becomes *, and a pattern list in
    // parentheses in the description is replaced by the full list.
    EXPECT_EQ(
        qtNameFilters(QStringLiteral("Eseguibili (*.exe) | *.exe| Tutti (*.*)|*.*")),
        (QStringList{QStringLiteral("Eseguibili (*.exe *.EXE)"), QStringLiteral("Tutti (*)")}));
    // Patterns are split on semicolons, and a description without parentheses gets the list
    // appended.
    EXPECT_EQ(qtNameFilters(QStringLiteral("Testi|*.txt;*.ini")),
              QStringList{QStringLiteral("Testi (*.txt *.TXT *.ini *.INI)")});
    EXPECT_EQ(qtNameFilters(QString()), QStringList());
    // Empty input, or a description whose pattern is empty, gives no filter.
    EXPECT_EQ(qtNameFilters(QStringLiteral("Senza modello|")), QStringList());
}

TEST(ScriptedPrompt, RecordsEveryPromptAndAnswersFromTheScript) {
    ScriptedPrompt prompt;
    // Constructing a ScriptedPrompt installs it as the current prompt.
    EXPECT_EQ(&currentPrompt(), &prompt);
    // Three answers are queued by chaining; the message box below with Ok alone takes none of
    // them.
    prompt.answer(MsgBoxResult::No).answerText(QStringLiteral("C:\\QUARO")).answerText(QString());

    EXPECT_EQ(currentPrompt().msgBox(QStringLiteral("Avviso"), msgbox::vbInformation,
                                     QStringLiteral("Informazione")),
              MsgBoxResult::Ok);
    // The Yes/No box consumes the first answer, No; the directory and file pickers then take the
    // two texts in order.
    EXPECT_EQ(currentPrompt().msgBox(QStringLiteral("Domanda"), msgbox::vbYesNo,
                                     QStringLiteral("Informazione")),
              MsgBoxResult::No);
    EXPECT_EQ(currentPrompt().chooseDirectory(), QStringLiteral("C:\\QUARO"));
    EXPECT_EQ(currentPrompt().chooseOpenFile(QStringLiteral("Selezione"), QStringLiteral("*|*")),
              QString());

    // messages holds only the message-box texts, not the pickers.
    EXPECT_EQ(prompt.messages(),
              (QStringList{QStringLiteral("Avviso"), QStringLiteral("Domanda")}));
    ASSERT_EQ(prompt.records().size(), 4U);
    EXPECT_EQ(prompt.records().at(1).style, msgbox::vbYesNo);
    EXPECT_EQ(prompt.records().at(2).kind, PromptRecord::Kind::Directory);
    EXPECT_EQ(prompt.records().at(3).title, QStringLiteral("Selezione"));
    // Zero pending answers shows that each scripted answer was used exactly once.
    EXPECT_EQ(prompt.pendingAnswers(), 0U);
}

TEST(ScriptedPrompt, TheRealPromptReturnsWhenTheScriptedOneEnds) {
    {
        ScriptedPrompt prompt;
        EXPECT_EQ(&currentPrompt(), &prompt);
    }
    // Once the scripted prompt is destroyed, the current prompt is a WidgetPrompt again.
    EXPECT_NE(dynamic_cast<WidgetPrompt*>(&currentPrompt()), nullptr);
}

} // namespace
