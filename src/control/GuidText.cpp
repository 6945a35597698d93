/*
 * Builds the braced upper-case text of a GUID field by field, zero-padding each number to its
 * width.
 */
#include "control/GuidText.h"

namespace kovaconf::control {

namespace {

QString hex(std::uint32_t number, int digits) {
    return QString::number(number, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace

QString guidText(const GUID& guid) {
    QString text = QLatin1Char('{') + hex(guid.Data1, 8) + QLatin1Char('-') + hex(guid.Data2, 4) +
                   QLatin1Char('-') + hex(guid.Data3, 4) + QLatin1Char('-');
    // Data4's eight bytes print as two and then six, so a dash goes before the third byte, e.g.
    // "0102-030405060708".
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            text += QLatin1Char('-');
        text += hex(guid.Data4[i], 2);
    }
    return text + QLatin1Char('}');
}

} // namespace kovaconf::control
