/*
 * Provides the single class object through which Configura controls are created. getClassObject
 * checks its arguments, accepts only CLSID_Configura and queries a function-local static factory.
 * Each AddRef and Release of the factory is reported to the server lifetime, so outstanding
 * factory references keep the server loaded. The factory is never deleted. CreateInstance makes a
 * control with one reference, queries it for the requested interface, then drops the creation
 * reference.
 */
#include "control/ClassFactory.h"

#include "control/Configura.h"
#include "control/Guids.h"
#include "control/ServerLifetime.h"

#include <atomic>
#include <new>

namespace kovaconf::control {

namespace {

// One factory for the whole process; each reference to it keeps the server loaded.
class ConfiguraFactory final : public IClassFactory {
public:
    // IUnknown and IClassFactory both yield the same pointer. A successful query adds a reference,
    // as the caller expects to release one.
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (!(riid == IID_IUnknown) && !(riid == IID_IClassFactory)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }

    std::uint32_t AddRef() override {
        lifetime::objectCreated();
        return ++m_references;
    }

    std::uint32_t Release() override {
        lifetime::objectDestroyed();
        return --m_references;
    }

    HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        // A non-null outer object asks for aggregation, which this factory refuses.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Configura* control = nullptr;
        try {
            control = Configura::create();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        // Worked case: create leaves 1 reference, a successful query makes 2, and Release returns
        // to 1, held by the caller. If the query fails, Release takes the count to 0 and deletes
        // the control.
        const HRESULT result = control->QueryInterface(riid, ppv);
        control->Release();
        return result;
    }

    HRESULT LockServer(std::int32_t lock) override {
        if (lock)
            lifetime::lockServer();
        else
            lifetime::unlockServer();
        return S_OK;
    }

private:
    std::atomic<std::uint32_t> m_references{0};
};

ConfiguraFactory& factory() {
    static ConfiguraFactory instance;
    return instance;
}

} // namespace

// The output is cleared before the checks of rclsid and riid, so a caller sees null on every
// failure after the ppv check.
HRESULT getClassObject(const CLSID* rclsid, const IID* riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!rclsid || !riid)
        return E_INVALIDARG;
    if (!(*rclsid == CLSID_Configura))
        return CLASS_E_CLASSNOTAVAILABLE;
    return factory().QueryInterface(*riid, ppv);
}

} // namespace kovaconf::control
