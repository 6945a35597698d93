#include "ChangeTracker.h"

#include "DialogState.h"
#include "pages/TablesPage.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QTabWidget>
#include <QWidget>

namespace kovaconf::dialog {

namespace {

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

ChangeTracker::ChangeTracker(QWidget* form, const QTabWidget* tabs, const TablesPage* tablesPage,
                             DialogState& state)
    : m_form(form)
    , m_tabs(tabs)
    , m_tablesPage(tablesPage)
    , m_state(state) {
    watch(form);
}

// The form itself is watched only to learn of new children: the fields are its
// descendants, and a page or an editor created later brings its widgets in through them.
void ChangeTracker::watch(QObject* object) {
    object->installEventFilter(this);
    const auto widgets = object->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->installEventFilter(this);
}

bool ChangeTracker::tablesPageInFront() const {
    return m_tabs != nullptr && m_tablesPage != nullptr && m_tabs->currentWidget() == m_tablesPage;
}

bool ChangeTracker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(child);
    } else if (event->type() == QEvent::KeyPress && watched != m_form &&
               typesCharacter(*static_cast<QKeyEvent*>(event)) && !tablesPageInFront()) {
        m_state.Modificato = true;
    }
    return false;
}

} // namespace kovaconf::dialog
