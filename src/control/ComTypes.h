// The COM-like binary interface of the control: identifiers, result codes and the
// interfaces with the vtable layout of COM. Plain C++ with no Qt, so any host can include it.
#pragma once

#include <cstdint>

namespace kovaconf::control {

// The field widths follow the binary layout of a COM GUID: 4, 2 and 2 bytes, then 8 bytes.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// Fields are compared one by one, never as raw memory. The comparison is constexpr and is what
// every QueryInterface and class lookup uses.
constexpr bool operator==(const GUID& left, const GUID& right) noexcept {
    if (left.Data1 != right.Data1 || left.Data2 != right.Data2 || left.Data3 != right.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (left.Data4[i] != right.Data4[i])
            return false;
    }
    return true;
}

using IID = GUID;
using CLSID = GUID;
using HRESULT = std::int32_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;
using OLECHAR = char16_t;
using BSTR = OLECHAR*;

// Reinterprets the bits as signed. For example, 0x80004005 becomes a negative value, which is what
// makes it a failure.
constexpr HRESULT hresult(std::uint32_t code) noexcept {
    return static_cast<HRESULT>(code);
}

// Only the sign bit decides, so S_FALSE (1) counts as success just as S_OK does.
constexpr bool succeeded(HRESULT result) noexcept {
    return result >= 0;
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = hresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hresult(0x80004002);
inline constexpr HRESULT E_POINTER = hresult(0x80004003);
inline constexpr HRESULT E_FAIL = hresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = hresult(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = hresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = hresult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresult(0x80040111);
inline constexpr HRESULT SELFREG_E_CLASS = hresult(0x80040201);
inline constexpr HRESULT RPC_E_WRONG_THREAD = hresult(0x8001010E);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresult(0x80020003);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hresult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = hresult(0x80020007);
inline constexpr HRESULT DISP_E_EXCEPTION = hresult(0x80020009);
inline constexpr HRESULT DISP_E_BADINDEX = hresult(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hresult(0x8002000E);

// A run-time error number of the component, as the failing HRESULT of a call.
constexpr HRESULT hresultFromErrorNumber(int number) noexcept {
    // Only the low 16 bits of the number are kept. For example, 400 gives 0x800A0190, 70000
    // (0x11170) gives 0x800A1170, and -1 gives 0x800AFFFF.
    return hresult(0x800A0000u | (static_cast<std::uint32_t>(number) & 0xFFFFu));
}

// GetIDsOfNames stores this for any name it does not know.
inline constexpr DISPID DISPID_UNKNOWN = -1;
// Invoke tests this value as a bit of wFlags, so flags that also carry other bits still count as a
// method call.
inline constexpr std::uint16_t DISPATCH_METHOD = 1;
// Zero, so a value-initialised VARIANT{} is empty.
inline constexpr std::uint16_t VT_EMPTY = 0;

// IObjectSafety option bits.
inline constexpr std::uint32_t INTERFACESAFE_FOR_UNTRUSTED_CALLER = 1;
// The bits are combined with OR; for example, 3 asks for both options.
inline constexpr std::uint32_t INTERFACESAFE_FOR_UNTRUSTED_DATA = 2;

// vt tells which member of value holds the data. Invoke clears a result by assigning VARIANT{}.
struct VARIANT {
    struct Record {
        void* pvRecord;
        void* pRecInfo;
    };
    union Value {
        std::int64_t llVal;
        double dblVal;
        void* byref;
        // A record is a pair of pointers, the largest member of the union, so it sets the union's
        // size.
        Record record;
    };
    std::uint16_t vt;
    std::uint16_t wReserved1;
    std::uint16_t wReserved2;
    std::uint16_t wReserved3;
    Value value;
};

// Configura rejects any call whose cArgs or cNamedArgs is not zero.
struct DISPPARAMS {
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    std::uint32_t cArgs;
    std::uint32_t cNamedArgs;
};

// Exception details of a failed Invoke. The control fills wCode and scode and leaves the
// texts null; the text of the failure is KovaConfLastError()'s.
struct EXCEPINFO {
    std::uint16_t wCode;
    std::uint16_t wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    std::uint32_t dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    // Holds the failing HRESULT of the method when Invoke returns DISP_E_EXCEPTION.
    HRESULT scode;
};

// Only declared here; Configura's GetTypeInfo never hands one out.
struct ITypeInfo;

// The interfaces have no virtual destructor: an object is destroyed by its last Release,
// and the vtable holds exactly the methods below, in COM's order.
class IUnknown {
public:
    // The implementations here null *ppv on E_NOINTERFACE and add a reference on S_OK.
    virtual HRESULT QueryInterface(const IID& riid, void** ppv) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    // The destructor is protected, so code holding an interface pointer cannot delete the object
    // through it and must use Release.
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    // A non-null outer requests aggregation; the Configura factory answers CLASS_E_NOAGGREGATION.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) = 0;
    // A nonzero lock locks the server and zero unlocks it.
    virtual HRESULT LockServer(std::int32_t lock) = 0;

protected:
    ~IClassFactory() = default;
};

class IDispatch : public IUnknown {
public:
    virtual HRESULT GetTypeInfoCount(std::uint32_t* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(std::uint32_t iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(const IID& riid, OLECHAR** rgszNames, std::uint32_t cNames,
                                  LCID lcid, DISPID* rgDispId) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, const IID& riid, LCID lcid, std::uint16_t wFlags,
                           DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                           std::uint32_t* puArgErr) = 0;

protected:
    ~IDispatch() = default;
};

// These two methods follow the IDispatch slots in the vtable. Both take no arguments and report
// their outcome only through the HRESULT.
class _Configura : public IDispatch {
public:
    virtual HRESULT parametri() = 0;
    virtual HRESULT parametriTM() = 0;

protected:
    ~_Configura() = default;
};

class IObjectSafety : public IUnknown {
public:
    virtual HRESULT GetInterfaceSafetyOptions(const IID* riid, std::uint32_t* pdwSupportedOptions,
                                              std::uint32_t* pdwEnabledOptions) = 0;
    virtual HRESULT SetInterfaceSafetyOptions(const IID* riid, std::uint32_t dwOptionsSetMask,
                                              std::uint32_t dwEnabledOptions) = 0;

protected:
    ~IObjectSafety() = default;
};

} // namespace kovaconf::control
