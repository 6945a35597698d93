// Configura: the control object. Its default interface _Configura opens the configuration
// dialog; it also answers IObjectSafety and a minimal late binding through IDispatch.
#pragma once

#include "control/ComTypes.h"

#include <atomic>
#include <cstdint>

namespace kovaconf::control {

class Configura final
    : public _Configura
    , public IObjectSafety {
public:
    // A new control with one reference, owned by the caller.
    static Configura* create();

    Configura(const Configura&) = delete;
    Configura& operator=(const Configura&) = delete;

    HRESULT QueryInterface(const IID& riid, void** ppv) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT GetTypeInfoCount(std::uint32_t* pctinfo) override;
    HRESULT GetTypeInfo(std::uint32_t iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(const IID& riid, OLECHAR** rgszNames, std::uint32_t cNames, LCID lcid,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, const IID& riid, LCID lcid, std::uint16_t wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   std::uint32_t* puArgErr) override;

    HRESULT parametri() override;
    HRESULT parametriTM() override;

    HRESULT GetInterfaceSafetyOptions(const IID* riid, std::uint32_t* pdwSupportedOptions,
                                      std::uint32_t* pdwEnabledOptions) override;
    HRESULT SetInterfaceSafetyOptions(const IID* riid, std::uint32_t dwOptionsSetMask,
                                      std::uint32_t dwEnabledOptions) override;

private:
    Configura();
    ~Configura();

    void UserControl_Initialize();
    HRESULT mostraDialogo(bool modoTM);

    std::atomic<std::uint32_t> m_references{1};
};

} // namespace kovaconf::control
