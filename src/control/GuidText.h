// The text form of an identifier, as StringFromGUID2 writes it:
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal.
#pragma once

#include "control/ComTypes.h"

#include <QString>

namespace kovaconf::control {

QString guidText(const GUID& guid);

} // namespace kovaconf::control
