/*
 * Maps a late-bound method name to its dispatch identifier, ignoring case, so "PARAMETRITM"
 * resolves like "parametriTM".
 */
#include "control/DispatchMembers.h"

#include <QString>

namespace kovaconf::control {

DISPID dispatchIdOfName(const OLECHAR* name) {
    if (!name)
        return DISPID_UNKNOWN;
    // The name is read as UTF-16 up to its terminating null.
    const QString text = QString::fromUtf16(name);
    if (text.compare(u"parametri", Qt::CaseInsensitive) == 0)
        return DISPID_parametri;
    if (text.compare(u"parametriTM", Qt::CaseInsensitive) == 0)
        return DISPID_parametriTM;
    return DISPID_UNKNOWN;
}

} // namespace kovaconf::control
