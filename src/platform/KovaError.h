// The one error type the component raises to its callers: a Visual Basic style
// run-time error with its number and an Italian text.
#pragma once

#include <QString>
#include <stdexcept>

namespace kovaconf {

class KovaError : public std::runtime_error {
public:
    KovaError(int number, const QString& text)
        : std::runtime_error(text.toStdString())
        , m_number(number)
        , m_text(text) {}

    int number() const noexcept { return m_number; }
    const QString& text() const noexcept { return m_text; }

private:
    int m_number;
    QString m_text;
};

// Error numbers of the run time that the component's callers know.
namespace errors {
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int PathNotFound = 76;
inline constexpr int PathFileAccessError = 75;
inline constexpr int FileNotFound = 53;
inline constexpr int DatabaseOpenFailed = 3044;
} // namespace errors

} // namespace kovaconf
