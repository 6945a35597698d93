// Closes each modal dialog of the application as soon as it is shown, and keeps the
// address of every dialog it closed, so that a test can call a blocking showing.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace kovaconf::testing {

class ModalCloser : public QObject {
public:
    using Inspector = std::function<void(QWidget*)>;

    // Polls on the calling thread; `inspect` sees each dialog before it is closed.
    explicit ModalCloser(Inspector inspect = {}, QObject* parent = nullptr);

    const std::vector<const QWidget*>& closedDialogs() const { return m_closed; }

private:
    void closeActiveModal();

    Inspector m_inspect;
    QTimer m_timer;
    std::vector<const QWidget*> m_closed;
};

} // namespace kovaconf::testing
