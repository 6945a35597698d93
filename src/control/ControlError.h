// A failure of the control's own (not of the dialog): the HRESULT a call returns for it
// and its Italian text.
#pragma once

#include "control/ComTypes.h"

#include <QString>
#include <stdexcept>

namespace kovaconf::control {

class ControlError : public std::runtime_error {
public:
    ControlError(HRESULT result, const QString& text)
        : std::runtime_error(text.toStdString())
        , m_result(result)
        , m_text(text) {}

    HRESULT result() const noexcept { return m_result; }
    const QString& text() const noexcept { return m_text; }

private:
    HRESULT m_result;
    QString m_text;
};

} // namespace kovaconf::control
