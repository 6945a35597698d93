// Typing in capitals: each character typed into a field reaches it as its capital,
// accented letters included; text pasted or dropped into the field stays as it is.
#pragma once

#include <QObject>

class QLineEdit;

namespace kovaconf::widgets {

class UpperCaseTyping : public QObject {
    Q_OBJECT

public:
    // Filters the typing of `field` for as long as the field lives.
    static void install(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UpperCaseTyping(QObject* parent);
};

} // namespace kovaconf::widgets
