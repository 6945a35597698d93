/*
 * Answers the prompts of the code under test from a script queued by the test. answer queues a
 * button and answerText queues a string, and each prompt that needs an answer takes the front one.
 * Every prompt is first logged as a PromptRecord, so tests can check what was asked even after the
 * script runs out. A missing or mismatched answer adds a test failure and falls back to No or an
 * empty string.
 */
#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace kovaconf::testing {

using widgets::MsgBoxResult;

ScriptedPrompt::ScriptedPrompt()
    : m_override(*this) {}

ScriptedPrompt::~ScriptedPrompt() = default;

ScriptedPrompt& ScriptedPrompt::answer(MsgBoxResult result) {
    m_script.push_back({false, result, {}});
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answerText(const QString& text) {
    // The button is a placeholder; text answers never return it.
    m_script.push_back({true, MsgBoxResult::No, text});
    return *this;
}

// Only message boxes are returned; input, directory and file prompts are left out.
QStringList ScriptedPrompt::messages() const {
    QStringList texts;
    for (const PromptRecord& record : m_records) {
        if (record.kind == PromptRecord::Kind::MsgBox)
            texts.append(record.text);
    }
    return texts;
}

// Drops both the log and any unused answers, so leftovers from one step cannot answer the next.
void ScriptedPrompt::clear() {
    m_records.clear();
    m_script.clear();
}

// Answers are taken first in, first out. An empty script fails the test with the prompt's text and
// returns nothing.
std::optional<ScriptedPrompt::Answer> ScriptedPrompt::nextAnswer(const PromptRecord& record) {
    if (m_script.empty()) {
        ADD_FAILURE() << "unscripted prompt: " << record.text.toStdString();
        return std::nullopt;
    }
    Answer next = m_script.front();
    m_script.pop_front();
    return next;
}

// A queued button is consumed even though it is rejected here, so the answers after it stay in
// step.
QString ScriptedPrompt::nextText(const PromptRecord& record) {
    const auto next = nextAnswer(record);
    if (!next)
        return {};
    if (next->isText)
        return next->text;
    ADD_FAILURE() << "a button scripted for a text prompt: " << record.text.toStdString();
    return {};
}

MsgBoxResult ScriptedPrompt::msgBox(const QString& text, int style, const QString& title) {
    m_records.push_back({PromptRecord::Kind::MsgBox, title, text, style});
    // OK-only boxes get Ok without consuming the script, so tests need not queue answers for plain
    // notices; a yes/no box does consume one.
    if ((style & widgets::msgbox::buttonsMask) == widgets::msgbox::vbOKOnly)
        return MsgBoxResult::Ok;
    const auto next = nextAnswer(m_records.back());
    // No is the fallback when the script has run out.
    if (!next)
        return MsgBoxResult::No;
    if (!next->isText)
        return next->button;
    ADD_FAILURE() << "a text scripted for a question: " << text.toStdString();
    return MsgBoxResult::No;
}

// The default text is ignored; the answer comes only from the script.
QString ScriptedPrompt::inputBox(const QString& text, const QString& title,
                                 const QString& /*defaultText*/) {
    m_records.push_back({PromptRecord::Kind::InputBox, title, text, 0});
    return nextText(m_records.back());
}

QString ScriptedPrompt::chooseDirectory() {
    m_records.push_back({PromptRecord::Kind::Directory, {}, {}, 0});
    return nextText(m_records.back());
}

QString ScriptedPrompt::chooseOpenFile(const QString& title, const QString& filter) {
    // The filter is stored in the record's text field.
    m_records.push_back({PromptRecord::Kind::OpenFile, title, filter, 0});
    return nextText(m_records.back());
}

} // namespace kovaconf::testing
