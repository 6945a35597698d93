// The Validate event of a field: a check that runs when the focus is about to leave the
// field for another control of its window (Tab, a click, a page change), and that can keep
// the focus in the field. The focus leaving the window (another window, a message box) is
// no leaving of the field.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace kovaconf::widgets {

class LeaveValidation : public QObject {
    Q_OBJECT

public:
    // `check` returns true to cancel: the focus goes back into the field.
    LeaveValidation(QWidget* field, std::function<bool()> check, QObject* parent = nullptr);

Q_SIGNALS:
    // The check cancelled; emitted before the focus goes back, so that whoever shows the
    // field (a page of tabs) can bring it to the front.
    void focusKept();

private:
    void focusChanged(QWidget* old, QWidget* now);
    void keepFocus();

    QPointer<QWidget> m_field;
    std::function<bool()> m_check;
    // From the check until the focus is back: the focus moves that happen meanwhile (a
    // message box, the rest of a page change) are no leaving of the field.
    bool m_busy = false;
};

} // namespace kovaconf::widgets
