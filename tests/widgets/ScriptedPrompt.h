// The prompt of the dialog tests: records every prompt the code under test shows and
// answers it from a script written by the test. Installs itself for the thread while
// it lives.
#pragma once

#include "widgets/Prompt.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace kovaconf::testing {

struct PromptRecord {
    enum class Kind { MsgBox, InputBox, Directory, OpenFile };
    Kind kind = Kind::MsgBox;
    QString title;
    QString text; // message, input-box prompt or file-dialog filter
    int style = 0;
};

class ScriptedPrompt : public widgets::Prompt {
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    // The answer to the next question (a message box with more than an Ok button).
    // Message boxes with the Ok button alone are answered Ok without a script; a
    // prompt the script does not answer fails the test and gets No or the empty text.
    ScriptedPrompt& answer(widgets::MsgBoxResult result);
    // The answer to the next input box or picker.
    ScriptedPrompt& answerText(const QString& text);

    const std::vector<PromptRecord>& records() const { return m_records; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    // The script still unused.
    std::size_t pendingAnswers() const { return m_script.size(); }
    void clear();

    widgets::MsgBoxResult msgBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& text, const QString& title,
                     const QString& defaultText) override;
    QString chooseDirectory() override;
    QString chooseOpenFile(const QString& title, const QString& filter) override;

private:
    struct Answer {
        bool isText = false;
        widgets::MsgBoxResult button = widgets::MsgBoxResult::No;
        QString text;
    };
    // The next scripted answer; a test failure and nothing when the script is used up.
    std::optional<Answer> nextAnswer(const PromptRecord& record);
    QString nextText(const PromptRecord& record);

    std::vector<PromptRecord> m_records;
    std::deque<Answer> m_script;
    widgets::PromptOverride m_override;
};

} // namespace kovaconf::testing
