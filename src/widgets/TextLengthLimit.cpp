#include "TextLengthLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace kovaconf::widgets {

TextLengthLimit::TextLengthLimit(QPlainTextEdit* field, int maximum)
    : QObject(field)
    , m_field(field)
    , m_maximum(maximum) {
    connect(field->document(), &QTextDocument::contentsChange, this, &TextLengthLimit::cutExcess);
}

void TextLengthLimit::install(QPlainTextEdit* field, int maximum) {
    new TextLengthLimit(field, maximum);
}

// The characters just added that go beyond the limit are taken away again, from the end
// of what was added, so the text already there stays whole.
void TextLengthLimit::cutExcess(int position, int, int charsAdded) {
    QTextDocument* document = m_field->document();
    // The document counts one paragraph separator more than its text holds.
    const int length = document->characterCount() - 1;
    const int excess = std::min(length - m_maximum, charsAdded);
    if (excess <= 0)
        return;
    // A change of the whole text reports the closing separator among the added characters.
    const int end = std::min(position + charsAdded, length);
    QTextCursor cursor(document);
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace kovaconf::widgets
