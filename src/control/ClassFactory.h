// The class factory of Configura, handed out by DllGetClassObject.
#pragma once

#include "control/ComTypes.h"

namespace kovaconf::control {

// The class object of `rclsid` for the interface `riid`; only Configura's exists.
HRESULT getClassObject(const CLSID* rclsid, const IID* riid, void** ppv);

} // namespace kovaconf::control
