// libKovaConf.so through dlopen, as a host uses it: the class factory, QueryInterface,
// reference counts, DllCanUnloadNow and the methods called through the vtable.
#include "DemoInstallation.h"
#include "ModalCloser.h"
#include "control/ComPtr.h"
#include "control/DispatchMembers.h"
#include "control/Guids.h"
#include "control/ServerExports.h"

#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace kovaconf::control {
namespace {

constexpr IID IID_Other = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};

// Each test dlopens the built library with RTLD_LOCAL when the fixture is constructed. SetUp
// resolves three exports by name and asserts on each, so a missing library or symbol stops the
// test before anything is called; dlerror names the cause.
class ServerAbi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(library, nullptr) << dlerror();
        getClassObject =
            reinterpret_cast<DllGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
        canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(library, "DllCanUnloadNow"));
        lastError =
            reinterpret_cast<KovaConfLastErrorFunction>(dlsym(library, "KovaConfLastError"));
        ASSERT_NE(getClassObject, nullptr);
        ASSERT_NE(canUnloadNow, nullptr);
        ASSERT_NE(lastError, nullptr);
    }

    ComPtr<IClassFactory> factory() {
        ComPtr<IClassFactory> result;
        EXPECT_EQ(getClassObject(&CLSID_Configura, &IID_IClassFactory, result.put()), S_OK);
        return result;
    }

    ComPtr<IUnknown> createControl() {
        ComPtr<IUnknown> control;
        EXPECT_EQ(factory()->CreateInstance(nullptr, IID_IUnknown, control.put()), S_OK);
        return control;
    }

    void* library = dlopen(KOVACONF_TEST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
    KovaConfLastErrorFunction lastError = nullptr;
};

// The two registration routines are exported. The mangled names of an internal function and of
// Prefix::root are not visible, so these internal C++ symbols stay hidden from the host.
TEST_F(ServerAbi, OnlyTheRoutinesOfTheServerAreExported) {
    EXPECT_NE(dlsym(library, "DllRegisterServer"), nullptr);
    EXPECT_NE(dlsym(library, "DllUnregisterServer"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN8kovaconf7control14getClassObjectEPKNS0_4GUIDES3_PPv"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN8kovaconf8platform6Prefix4rootEv"), nullptr);
}

TEST_F(ServerAbi, TheClassFactoryIsHandedOutOnlyForConfigura) {
    // The out pointer is preset to its own address, so the test can see that a failing call
    // cleared it to null.
    void* object = &object;
    EXPECT_EQ(getClassObject(&IID_Other, &IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    object = &object;
    // A known class asked for an interface other than the factory's gives E_NOINTERFACE, and a
    // null out pointer gives E_POINTER. IUnknown is accepted.
    EXPECT_EQ(getClassObject(&CLSID_Configura, &IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(getClassObject(&CLSID_Configura, &IID_IClassFactory, nullptr), E_POINTER);

    ComPtr<IUnknown> asUnknown;
    EXPECT_EQ(getClassObject(&CLSID_Configura, &IID_IUnknown, asUnknown.put()), S_OK);
    EXPECT_NE(asUnknown.get(), nullptr);
}

TEST_F(ServerAbi, QueryInterfaceAnswersEachInterfaceOfTheControl) {
    struct Case {
        const IID* iid;
        HRESULT result;
    };
    const Case cases[] = {
        {&IID_IUnknown, S_OK},
        {&IID_IDispatch, S_OK},
        {&IID__Configura, S_OK},
        {&IID_IObjectSafety, S_OK},
        {&IID_IClassFactory, E_NOINTERFACE},
        {&IID_IPersistStream, E_NOINTERFACE},
        {&DIID___Configura, E_NOINTERFACE},
        {&IID_Other, E_NOINTERFACE},
    };
    const ComPtr<IUnknown> control = createControl();
    for (const Case& c : cases) {
        ComPtr<IUnknown> answer;
        EXPECT_EQ(control->QueryInterface(*c.iid, answer.put()), c.result);
        // The out pointer must be non-null exactly when the result is S_OK.
        EXPECT_EQ(answer.get() != nullptr, c.result == S_OK);
    }
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

// Asking any interface for IUnknown must give the same pointer. From IObjectSafety, the control's
// own _Configura must also be reachable.
TEST_F(ServerAbi, EveryInterfaceLeadsBackToTheSameIdentity) {
    const ComPtr<IUnknown> control = createControl();
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(control->QueryInterface(IID_IObjectSafety, safety.put()), S_OK);
    ComPtr<IUnknown> identityFromSafety;
    ASSERT_EQ(safety->QueryInterface(IID_IUnknown, identityFromSafety.put()), S_OK);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(control->QueryInterface(IID_IUnknown, identity.put()), S_OK);
    EXPECT_EQ(identityFromSafety.get(), identity.get());
    ComPtr<_Configura> configura;
    EXPECT_EQ(safety->QueryInterface(IID__Configura, configura.put()), S_OK);
}

// Trace: with nothing alive the call gives S_OK, and holding a factory gives S_FALSE. After the
// factory is released, the control alone keeps S_FALSE.
TEST_F(ServerAbi, ReferencesDecideWhenTheServerCanUnload) {
    EXPECT_EQ(canUnloadNow(), S_OK);
    ComPtr<IClassFactory> classFactory = factory();
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    IUnknown* control = nullptr;
    ASSERT_EQ(
        classFactory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control)),
        S_OK);
    classFactory.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    // AddRef gives 2 and QueryInterface raises the count to 3. Safety's Release then returns 2, so
    // all interfaces share one count. Two control Releases reach 0, and only then can the server
    // unload.
    EXPECT_EQ(control->AddRef(), 2u);
    IObjectSafety* safety = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
    EXPECT_EQ(safety->Release(), 2u);
    EXPECT_EQ(control->Release(), 1u);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    EXPECT_EQ(control->Release(), 0u);
    EXPECT_EQ(canUnloadNow(), S_OK);
}

// The lock set through one factory outlives that factory. LockServer(0) through another factory
// lifts it, so the lock belongs to the server, not to a factory object.
TEST_F(ServerAbi, ALockKeepsTheServerUntilItIsReleased) {
    {
        const ComPtr<IClassFactory> classFactory = factory();
        EXPECT_EQ(classFactory->LockServer(1), S_OK);
    }
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    EXPECT_EQ(factory()->LockServer(0), S_OK);
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ServerAbi, AggregationIsRefused) {
    const ComPtr<IUnknown> outer = createControl();
    void* object = &object;
    // A non-null outer object must be refused with CLASS_E_NOAGGREGATION, and the out pointer
    // cleared.
    EXPECT_EQ(factory()->CreateInstance(outer.get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ServerAbi, TheMethodsShowTheDialogModallyThroughTheVtable) {
    testing::installDemoInDefaultPrefix();
    // The closer ends each modal showing, so the calls return. It records every dialog it closes.
    const testing::ModalCloser closer;
    const ComPtr<IUnknown> control = createControl();
    ComPtr<_Configura> configura;
    ASSERT_EQ(control->QueryInterface(IID__Configura, configura.put()), S_OK);

    EXPECT_EQ(configura->parametriTM(), S_OK);
    EXPECT_EQ(configura->parametri(), S_OK);
    EXPECT_STREQ(lastError(), "");

    ASSERT_EQ(closer.closedDialogs().size(), 2u);
    EXPECT_EQ(closer.closedDialogs()[0], closer.closedDialogs()[1]);
    EXPECT_EQ(closer.closedDialogs()[0]->objectName(), QStringLiteral("frmConfigura"));
}

TEST_F(ServerAbi, LateBindingCallsTheMethodByName) {
    testing::installDemoInDefaultPrefix();
    const testing::ModalCloser closer;
    const ComPtr<IUnknown> control = createControl();
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(control->QueryInterface(IID_IDispatch, dispatch.put()), S_OK);
    // The name is given in upper case and still resolves to the parametriTM method.
    std::u16string name(u"PARAMETRITM");
    OLECHAR* names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // The call passes no arguments and null result, exception and argument-error pointers. It must
    // show exactly one dialog.
    EXPECT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(closer.closedDialogs().size(), 1u);
}

TEST_F(ServerAbi, TheSafetyInterfaceAnswersThroughTheLibrary) {
    const ComPtr<IUnknown> control = createControl();
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(control->QueryInterface(IID_IObjectSafety, safety.put()), S_OK);
    std::uint32_t supported = 0;
    std::uint32_t enabled = 0;
    // Through the loaded library, as in the direct tests: supported is 3, IDispatch has option 1
    // enabled, and asking for both options is refused.
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(&IID_IDispatch, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 1u);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(&IID_IDispatch, 3, 3), E_FAIL);
}

} // namespace
} // namespace kovaconf::control
