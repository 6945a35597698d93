// IObjectSafety's answers: which options the control supports and accepts for the
// dispatch interface and the persistence interfaces, from the thread's safety flags.
#pragma once

#include "control/ComTypes.h"

#include <cstdint>

namespace kovaconf::control {

struct ModuleState;

HRESULT getInterfaceSafetyOptions(const ModuleState& state, const IID* riid,
                                  std::uint32_t* supportedOptions, std::uint32_t* enabledOptions);

HRESULT setInterfaceSafetyOptions(const ModuleState& state, const IID* riid,
                                  std::uint32_t optionsSetMask, std::uint32_t enabledOptions);

} // namespace kovaconf::control
