// The prompt interface of the dialog and the wizard: message boxes, the input box and the two
// pickers, with the Visual Basic styles and answers the dialog's code speaks in. The dialog asks
// the prompt of its thread, which is the real one unless a test installs its own.
#pragma once

#include <QString>

namespace kovaconf::widgets {

// MsgBox styles: one button set plus one icon.
namespace msgbox {
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;

inline constexpr int buttonsMask = 0x7;
inline constexpr int iconMask = 0x70;
} // namespace msgbox

// MsgBox answers, with their Visual Basic values.
enum class MsgBoxResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Prompt {
public:
    Prompt() = default;
    virtual ~Prompt() = default;
    Prompt(const Prompt&) = delete;
    Prompt& operator=(const Prompt&) = delete;

    // A modal message box. A null title shows the component's own name.
    virtual MsgBoxResult msgBox(const QString& text, int style, const QString& title) = 0;

    // The input box; the empty text when the user cancels.
    virtual QString inputBox(const QString& text, const QString& title,
                             const QString& defaultText) = 0;

    // The directory picker: the chosen directory, or the empty text for none.
    virtual QString chooseDirectory() = 0;

    // The file-open dialog with a title and a filter in the "description|pattern|..."
    // form; the chosen file's full path, or the empty text when cancelled.
    virtual QString chooseOpenFile(const QString& title, const QString& filter) = 0;
};

// The prompt of the calling thread: the one installed with PromptOverride, else the
// real one on Qt's dialogs.
Prompt& currentPrompt();

// Installs a prompt for the calling thread while the object lives.
class PromptOverride {
public:
    explicit PromptOverride(Prompt& prompt);
    ~PromptOverride();
    PromptOverride(const PromptOverride&) = delete;
    PromptOverride& operator=(const PromptOverride&) = delete;

private:
    Prompt* m_previous;
};

} // namespace kovaconf::widgets
