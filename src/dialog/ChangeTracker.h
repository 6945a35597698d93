// The dialog's key preview for change tracking: a character typed into any field outside
// the "Tabelle" page marks the dialog as changed (Enter, Backspace and Tab do not).
#pragma once

#include <QObject>

class QTabWidget;
class QWidget;

namespace kovaconf::dialog {

struct DialogState;

class ChangeTracker : public QObject {
public:
    // Watches every widget inside `form` (as built now); `tabs` tells the page in front.
    ChangeTracker(QWidget* form, const QTabWidget* tabs, DialogState& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QTabWidget* m_tabs;
    DialogState& m_state;
};

} // namespace kovaconf::dialog
