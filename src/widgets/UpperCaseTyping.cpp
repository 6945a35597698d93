#include "UpperCaseTyping.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kovaconf::widgets {

namespace {

// Character by character, so that a letter without a single capital (ß) stays itself
// and the text keeps its length.
QString capitals(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

// Delivers `capital` in place of `original`; the original counts as handled as the
// capital is.
bool deliver(QObject* watched, QEvent* original, QEvent* capital) {
    QCoreApplication::sendEvent(watched, capital);
    original->setAccepted(capital->isAccepted());
    return true;
}

bool filterKey(QObject* watched, QKeyEvent* key) {
    const QString text = capitals(key->text());
    if (text == key->text())
        return false;
    QKeyEvent capital(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                      key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                      static_cast<quint16>(key->count()));
    return deliver(watched, key, &capital);
}

// A letter composed through the input method (a dead key, an accent chosen from a menu)
// is typing too.
bool filterInputMethod(QObject* watched, QInputMethodEvent* input) {
    const QString text = capitals(input->commitString());
    if (text == input->commitString())
        return false;
    QInputMethodEvent capital(input->preeditString(), input->attributes());
    capital.setCommitString(text, input->replacementStart(), input->replacementLength());
    return deliver(watched, input, &capital);
}

} // namespace

UpperCaseTyping::UpperCaseTyping(QObject* parent)
    : QObject(parent) {}

void UpperCaseTyping::install(QLineEdit* field) {
    field->installEventFilter(new UpperCaseTyping(field));
}

bool UpperCaseTyping::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return filterInputMethod(watched, static_cast<QInputMethodEvent*>(event));
    default:
        return false;
    }
}

} // namespace kovaconf::widgets
