// The longest input of a text box of several lines: typing stops at the limit and
// pasted text is cut to what still fits, as a single-line field's maximum length does.
#pragma once

#include <QObject>

class QPlainTextEdit;

namespace kovaconf::widgets {

class TextLengthLimit : public QObject {
    Q_OBJECT

public:
    // Holds `field` to `maximum` characters (a line break counts as one) for as long as
    // the field lives.
    static void install(QPlainTextEdit* field, int maximum);

private:
    TextLengthLimit(QPlainTextEdit* field, int maximum);
    void cutExcess(int position, int charsRemoved, int charsAdded);

    QPlainTextEdit* m_field;
    int m_maximum;
};

} // namespace kovaconf::widgets
