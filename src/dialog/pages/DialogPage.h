// The base of the dialog's pages: the state they share with the shell and the prompt their
// handlers ask, both handed to every page when the shell creates it.
#pragma once

#include <QWidget>

namespace kovaconf::widgets {
class Prompt;
}

namespace kovaconf::dialog {

struct DialogState;

class DialogPage : public QWidget {
public:
    DialogPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_state(state)
        , m_prompt(prompt) {}

protected:
    DialogState& state() const { return m_state; }
    widgets::Prompt& prompt() const { return m_prompt; }

private:
    DialogState& m_state;
    widgets::Prompt& m_prompt;
};

} // namespace kovaconf::dialog
