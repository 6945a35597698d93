/*
 * Configura is the control object that opens the configuration dialog. It counts its own
 * references and deletes itself at zero, and it is registered with the server lifetime from its
 * constructor to its destructor. QueryInterface hands out the _Configura base for IUnknown,
 * IDispatch and _Configura, and the IObjectSafety base for IObjectSafety. Late binding resolves a
 * name through dispatchIdOfName, and Invoke accepts only the two methods, called with no
 * arguments. Both methods reach mostraDialogo, which runs inside callGuarded and shows the
 * thread's single dialog modally. The safety options are kept on the thread's ModuleState.
 */
#include "control/Configura.h"

#include "control/DispatchMembers.h"
#include "control/ErrorBoundary.h"
#include "control/Guids.h"
#include "control/ModuleState.h"
#include "control/ObjectSafety.h"
#include "control/ServerLifetime.h"
#include "platform/KovaError.h"

namespace kovaconf::control {

namespace {

// The run-time error of showing a form modally while it is already shown.
constexpr int FormAlreadyDisplayed = 400;

// Marks the thread's dialog as shown for the duration of one showing.
class ShowingScope {
public:
    // The flag is cleared in the destructor, so it is reset even when mostraModale throws;
    // otherwise every later showing on this thread would be refused with error 400.
    explicit ShowingScope(ModuleState& state)
        : m_state(state) {
        m_state.dialogShowing = true;
    }
    ~ShowingScope() { m_state.dialogShowing = false; }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;

private:
    ModuleState& m_state;
};

} // namespace

Configura* Configura::create() {
    return new Configura();
}

// The object starts with one reference (m_references is initialised to 1). It is counted as a live
// server object until its destructor runs.
Configura::Configura() {
    lifetime::objectCreated();
    UserControl_Initialize();
}

Configura::~Configura() {
    lifetime::objectDestroyed();
}

// Both safety flags are set again on the thread's ModuleState each time a control is constructed.
void Configura::UserControl_Initialize() {
    ModuleState& state = ModuleState::current();
    state.SafeForScripting = true;
    state.SafeForInitializing = true;
}

HRESULT Configura::QueryInterface(const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    // IUnknown always maps to the _Configura base, so every query for IUnknown yields the same
    // pointer. IObjectSafety is a different base, so its pointer has a different address.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID__Configura) {
        *ppv = static_cast<_Configura*>(this);
    } else if (riid == IID_IObjectSafety) {
        *ppv = static_cast<IObjectSafety*>(this);
    } else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t Configura::AddRef() {
    return ++m_references;
}

// The result is taken from the decrement itself, so nothing is read from the object after it has
// been deleted.
std::uint32_t Configura::Release() {
    const std::uint32_t remaining = --m_references;
    if (remaining == 0)
        delete this;
    return remaining;
}

// No type information is offered: the count is 0 and GetTypeInfo returns DISP_E_BADINDEX for any
// index.
HRESULT Configura::GetTypeInfoCount(std::uint32_t* pctinfo) {
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT Configura::GetTypeInfo(std::uint32_t /*iTInfo*/, LCID /*lcid*/, ITypeInfo** ppTInfo) {
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT Configura::GetIDsOfNames(const IID& riid, OLECHAR** rgszNames, std::uint32_t cNames,
                                 LCID /*lcid*/, DISPID* rgDispId) {
    if (!(riid == IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId)
        return E_POINTER;
    if (cNames == 0)
        return E_INVALIDARG;
    // Only the first name can be a member. For names {"parametri", "x"}, rgDispId becomes
    // {DISPID_parametri, -1} and the result is DISP_E_UNKNOWNNAME, even though the member itself
    // was found.
    rgDispId[0] = dispatchIdOfName(rgszNames[0]);
    // The methods take no arguments, so no argument name is known.
    for (std::uint32_t i = 1; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    return rgDispId[0] == DISPID_UNKNOWN || cNames > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT Configura::Invoke(DISPID dispIdMember, const IID& riid, LCID /*lcid*/, std::uint16_t wFlags,
                          DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                          std::uint32_t* /*puArgErr*/) {
    // The checks run in a fixed order: interface, member and method flag, the parameters pointer,
    // named arguments, then the argument count. The first failing check decides the error
    // returned.
    if (!(riid == IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if ((dispIdMember != DISPID_parametri && dispIdMember != DISPID_parametriTM) ||
        (wFlags & DISPATCH_METHOD) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (!pDispParams)
        return E_POINTER;
    if (pDispParams->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    if (pDispParams->cArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    // The methods return no value, so the result is set to an empty VARIANT (vt 0, VT_EMPTY).
    if (pVarResult)
        *pVarResult = VARIANT{};
    const HRESULT result = dispIdMember == DISPID_parametri ? parametri() : parametriTM();
    // A failure with an EXCEPINFO becomes DISP_E_EXCEPTION, with the failing HRESULT stored in
    // scode. Without an EXCEPINFO, the failing HRESULT is returned directly.
    if (succeeded(result) || !pExcepInfo)
        return result;
    *pExcepInfo = EXCEPINFO{};
    pExcepInfo->scode = result;
    return DISP_E_EXCEPTION;
}

HRESULT Configura::parametri() {
    return mostraDialogo(false);
}

HRESULT Configura::parametriTM() {
    return mostraDialogo(true);
}

HRESULT Configura::mostraDialogo(bool modoTM) {
    return callGuarded([modoTM] {
        ModuleState& state = ModuleState::current();
        // The check runs before ModoTM is written, so a refused second call leaves the mode of the
        // dialog already showing unchanged.
        if (state.dialogShowing) {
            throw KovaError(FormAlreadyDisplayed,
                            QStringLiteral("La finestra di configurazione è già aperta."));
        }
        state.ModoTM = modoTM;
        // The dialog is fetched before ShowingScope is created, so if fetching it throws,
        // dialogShowing stays false.
        ConfiguraDialog& frmConfigura = state.dialog();
        const ShowingScope showing(state);
        frmConfigura.mostraModale(state.ModoTM);
    });
}

// Both safety calls are delegated with the calling thread's ModuleState, the same state
// UserControl_Initialize sets.
HRESULT Configura::GetInterfaceSafetyOptions(const IID* riid, std::uint32_t* pdwSupportedOptions,
                                             std::uint32_t* pdwEnabledOptions) {
    return getInterfaceSafetyOptions(ModuleState::current(), riid, pdwSupportedOptions,
                                     pdwEnabledOptions);
}

HRESULT Configura::SetInterfaceSafetyOptions(const IID* riid, std::uint32_t dwOptionsSetMask,
                                             std::uint32_t dwEnabledOptions) {
    return setInterfaceSafetyOptions(ModuleState::current(), riid, dwOptionsSetMask,
                                     dwEnabledOptions);
}

} // namespace kovaconf::control
