#include "ChangeTracker.h"

#include "DialogState.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QWidget>

namespace kovaconf::dialog {

namespace {

constexpr int tablesPage = 3;

// The character a key press delivers, as a key-press handler would see it: none for
// keys without one (arrows, Delete, function keys).
bool typesCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const char16_t code = text.at(0).unicode();
    return code != u'\r' && code != u'\n' && code != u'\b' && code != u'\t';
}

} // namespace

ChangeTracker::ChangeTracker(QWidget* form, const QTabWidget* tabs, DialogState& state)
    : m_tabs(tabs)
    , m_state(state) {
    const auto widgets = form->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->installEventFilter(this);
}

bool ChangeTracker::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::KeyPress && typesCharacter(*static_cast<QKeyEvent*>(event)) &&
        m_tabs->currentIndex() != tablesPage)
        m_state.Modificato = true;
    return false;
}

} // namespace kovaconf::dialog
