/*
 * A 10 ms timer polls for the active modal widget, records it, passes it to the inspector, then
 * closes it. The timer only fires while the owning thread processes events.
 */
#include "ModalCloser.h"

#include <QApplication>
#include <QWidget>

namespace kovaconf::testing {

ModalCloser::ModalCloser(Inspector inspect, QObject* parent)
    : QObject(parent)
    , m_inspect(std::move(inspect)) {
    connect(&m_timer, &QTimer::timeout, this, &ModalCloser::closeActiveModal);
    m_timer.start(10);
}

void ModalCloser::closeActiveModal() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return;
    m_closed.push_back(dialog);
    if (m_inspect)
        m_inspect(dialog);
    dialog->close();
}

} // namespace kovaconf::testing
