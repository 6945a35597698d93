// Late binding of _Configura: the dispatch identifiers of its two methods and the lookup
// of a method name, compared without regard to case.
#pragma once

#include "control/ComTypes.h"

namespace kovaconf::control {

inline constexpr DISPID DISPID_parametri = 0x60030000;
inline constexpr DISPID DISPID_parametriTM = 0x60030001;

// The identifier of the named method, DISPID_UNKNOWN for any other (or a null) name.
DISPID dispatchIdOfName(const OLECHAR* name);

} // namespace kovaconf::control
