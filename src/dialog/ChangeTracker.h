// The dialog's key preview for change tracking: a character typed into any field outside
// the "Tabelle" page marks the dialog as changed (Enter, Backspace and Tab do not).
#pragma once

#include <QObject>
#include <QPointer>

class QTabWidget;
class QWidget;

namespace kovaconf::dialog {

struct DialogState;
class TablesPage;

class ChangeTracker : public QObject {
public:
    // Watches every widget inside `form`, those created or added to it later too; `tabs`
    // tells the page in front, and typing while `tablesPage` is in front changes nothing.
    ChangeTracker(QWidget* form, const QTabWidget* tabs, const TablesPage* tablesPage,
                  DialogState& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    bool tablesPageInFront() const;

    QWidget* m_form;
    QPointer<const QTabWidget> m_tabs;
    QPointer<const TablesPage> m_tablesPage;
    DialogState& m_state;
};

} // namespace kovaconf::dialog
