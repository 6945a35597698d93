#include "LeaveValidation.h"

#include <QApplication>
#include <QWidget>

namespace kovaconf::widgets {

LeaveValidation::LeaveValidation(QWidget* field, std::function<bool()> check, QObject* parent)
    : QObject(parent)
    , m_field(field)
    , m_check(std::move(check)) {
    connect(qApp, &QApplication::focusChanged, this, &LeaveValidation::focusChanged);
}

void LeaveValidation::focusChanged(QWidget* old, QWidget* now) {
    if (m_checking || m_field == nullptr || old != m_field || now == nullptr ||
        now->window() != m_field->window())
        return;
    // The check may show a message box, which moves the focus on its own.
    m_checking = true;
    const bool cancel = m_check();
    if (cancel) {
        Q_EMIT focusKept();
        m_field->setFocus(Qt::OtherFocusReason);
    }
    m_checking = false;
}

} // namespace kovaconf::widgets
