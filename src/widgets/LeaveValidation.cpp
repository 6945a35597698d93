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
    if (m_busy || m_field == nullptr || old != m_field || now == nullptr ||
        now->window() != m_field->window())
        return;
    m_busy = true;
    if (!m_check()) {
        m_busy = false;
        return;
    }
    // The focus goes back once the move under way (a page change hides the field while
    // it runs) has ended.
    QMetaObject::invokeMethod(this, &LeaveValidation::keepFocus, Qt::QueuedConnection);
}

void LeaveValidation::keepFocus() {
    if (m_field != nullptr) {
        Q_EMIT focusKept();
        m_field->setFocus(Qt::OtherFocusReason);
    }
    m_busy = false;
}

} // namespace kovaconf::widgets
