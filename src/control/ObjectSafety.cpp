/*
 * Answers IObjectSafety from the thread's flags. IDispatch maps to
 * INTERFACESAFE_FOR_UNTRUSTED_CALLER, the three persistence interfaces map to
 * INTERFACESAFE_FOR_UNTRUSTED_DATA, and any other interface gets E_NOINTERFACE.
 */
#include "control/ObjectSafety.h"

#include "control/Guids.h"
#include "control/ModuleState.h"

namespace kovaconf::control {

namespace {

enum class SafetyTarget { Scripting, Initializing, Unknown };

SafetyTarget targetOf(const IID& riid) {
    if (riid == IID_IDispatch)
        return SafetyTarget::Scripting;
    if (riid == IID_IPersistStorage || riid == IID_IPersistStream ||
        riid == IID_IPersistPropertyBag)
        return SafetyTarget::Initializing;
    return SafetyTarget::Unknown;
}

} // namespace

HRESULT getInterfaceSafetyOptions(const ModuleState& state, const IID* riid,
                                  std::uint32_t* supportedOptions, std::uint32_t* enabledOptions) {
    if (!supportedOptions)
        return E_POINTER;
    *supportedOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    if (!riid)
        return S_OK;
    const SafetyTarget target = targetOf(*riid);
    if (target == SafetyTarget::Unknown)
        return E_NOINTERFACE;
    // enabledOptions is checked only for a known interface; an unknown one returns E_NOINTERFACE
    // even when this pointer is null.
    if (!enabledOptions)
        return E_POINTER;
    if (target == SafetyTarget::Scripting)
        *enabledOptions = state.SafeForScripting ? INTERFACESAFE_FOR_UNTRUSTED_CALLER : 0;
    else
        *enabledOptions = state.SafeForInitializing ? INTERFACESAFE_FOR_UNTRUSTED_DATA : 0;
    return S_OK;
}

HRESULT setInterfaceSafetyOptions(const ModuleState& state, const IID* riid,
                                  std::uint32_t optionsSetMask, std::uint32_t enabledOptions) {
    // The state is only read, never stored, so the call reports whether the requested options
    // already hold.
    if (!riid)
        return S_OK;
    // Only bits present in both the mask and the enabled set count. They must equal exactly the
    // one option for the interface, so asking for both options on IDispatch gives E_FAIL even when
    // SafeForScripting is set.
    const std::uint32_t requested = optionsSetMask & enabledOptions;
    switch (targetOf(*riid)) {
    case SafetyTarget::Scripting:
        return requested == INTERFACESAFE_FOR_UNTRUSTED_CALLER && state.SafeForScripting ? S_OK
                                                                                         : E_FAIL;
    case SafetyTarget::Initializing:
        return requested == INTERFACESAFE_FOR_UNTRUSTED_DATA && state.SafeForInitializing ? S_OK
                                                                                          : E_FAIL;
    case SafetyTarget::Unknown:
        break;
    }
    return E_NOINTERFACE;
}

} // namespace kovaconf::control
