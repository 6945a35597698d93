// The dialog's key preview: it sees every key typed into the form before the field does.
// F1 (with any of Shift, Ctrl, Alt) opens the help, Enter moves to the next control in tab
// order, Ctrl+Enter breaks the line of a multi-line field, and typing marks the dialog as
// changed, except on the "Tabelle" page.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kovaconf::dialog {

struct DialogState;

class KeyboardFilter : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // True while the page in front is "Tabelle", whose edits go straight to the databases.
        std::function<bool()> tablesPageInFront;
        // Opens the help of the dialog.
        std::function<void()> openHelp;
    };

    // Watches every widget of `form`, those created or added later too.
    KeyboardFilter(QWidget* form, DialogState& state, Hooks hooks);

    // The help button: Alt+F1 to the control that has the focus, so that the help opens
    // through the keyboard's path.
    void Cmdhelp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    // A control of the form's own window.
    bool belongsToForm(const QObject* watched) const;

    // Each returns true when it consumed the key.
    bool Form_KeyDown(const QKeyEvent& key);
    bool Form_KeyPress(QObject* field, const QKeyEvent& key);
    bool breakLine(QObject* field);
    void markChanged();

    QWidget* m_form;
    DialogState& m_state;
    Hooks m_hooks;
};

} // namespace kovaconf::dialog
