#include "KeyboardFilter.h"

#include "DialogState.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace kovaconf::dialog {

namespace {

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool isCtrlEnter(const QKeyEvent& key) {
    return isEnter(key) && key.modifiers().testFlag(Qt::ControlModifier);
}

// The character code that a key delivers, as a key-press handler sees it; keys without
// one (arrows, Delete, function keys, a bare Shift) deliver none.
char16_t characterOf(const QKeyEvent& key) {
    const QString text = key.text();
    return text.isEmpty() ? u'\0' : text.at(0).unicode();
}

// Enter, Backspace and Tab change nothing by themselves; neither does Esc, which closes
// the dialog, nor a key without a character.
bool countsAsChange(char16_t character) {
    switch (character) {
    case u'\0':
    case u'\r':
    case u'\n':
    case u'\b':
    case u'\t':
    case u'\x1b':
        return false;
    default:
        return true;
    }
}

} // namespace

KeyboardFilter::KeyboardFilter(QWidget* form, DialogState& state, Hooks hooks)
    : m_form(form)
    , m_state(state)
    , m_hooks(std::move(hooks)) {
    watch(form);
}

void KeyboardFilter::Cmdhelp_Click() {
    QWidget* target = m_form->focusWidget() != nullptr ? m_form->focusWidget() : m_form;
    QKeyEvent altF1(QEvent::KeyPress, Qt::Key_F1, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &altF1);
}

void KeyboardFilter::watch(QObject* object) {
    object->installEventFilter(this);
    const auto widgets = object->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->installEventFilter(this);
}

bool KeyboardFilter::belongsToForm(const QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget != nullptr && widget->window() == m_form;
}

bool KeyboardFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(child);
        return false;
    }
    // A key starts at the control that has the focus and travels up through its parents
    // while they ignore it. The keys the preview acts on it consumes where they start; a
    // change marked again on the way up is the same change. The help windows and message
    // boxes that the form owns keep their own keys.
    if (event->type() != QEvent::KeyPress || !belongsToForm(watched))
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    return Form_KeyDown(key) || Form_KeyPress(watched, key);
}

bool KeyboardFilter::Form_KeyDown(const QKeyEvent& key) {
    if (key.key() != Qt::Key_F1)
        return false;
    m_hooks.openHelp();
    return true;
}

bool KeyboardFilter::Form_KeyPress(QObject* field, const QKeyEvent& key) {
    if (isCtrlEnter(key))
        return breakLine(field);
    // The form itself is no field: a key that reaches no field changes nothing.
    if (field != m_form && countsAsChange(characterOf(key)))
        markChanged();
    if (characterOf(key) != u'\r' && !isEnter(key))
        return false;
    // Enter never reaches the field: it moves on as Tab does.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form, &tab);
    return true;
}

// Ctrl+Enter keeps the line break that Enter no longer types, in the fields that hold
// several lines; elsewhere it does nothing.
bool KeyboardFilter::breakLine(QObject* field) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field);
        plain && plain->isEnabled() && !plain->isReadOnly()) {
        plain->insertPlainText(QStringLiteral("\n"));
        markChanged();
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(field);
        rich && rich->isEnabled() && !rich->isReadOnly()) {
        rich->insertPlainText(QStringLiteral("\n"));
        markChanged();
        return true;
    }
    return false;
}

void KeyboardFilter::markChanged() {
    if (!m_hooks.tablesPageInFront())
        m_state.Modificato = true;
}

} // namespace kovaconf::dialog
