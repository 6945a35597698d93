// Configura's two methods and its late binding, on a stand-in dialog: the per-thread mode,
// the single dialog per thread, and failures reaching the caller as HRESULTs with a text.
#include "FakeDialog.h"
#include "control/ClassFactory.h"
#include "control/ComPtr.h"
#include "control/ControlError.h"
#include "control/DispatchMembers.h"
#include "control/ErrorBoundary.h"
#include "control/FrmConfiguraDialog.h"
#include "control/Guids.h"
#include "control/ModuleState.h"

#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>

namespace kovaconf::control {
namespace {

using testing::FakeDialogLog;
using testing::useFakeDialogs;

// Calls the in-process getClassObject directly rather than through dlsym. It uses EXPECT because a
// fatal assertion cannot return a value, so a failure yields a null control.
ComPtr<_Configura> createControl() {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject(&CLSID_Configura, &IID_IClassFactory, factory.put()), S_OK);
    ComPtr<_Configura> control;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID__Configura, control.put()), S_OK);
    return control;
}

// Each fixture test runs against a fake dialog that writes to `log`.
class ConfiguraTest : public ::testing::Test {
protected:
    void SetUp() override { useFakeDialogs(log); }
    // Restores the real factory. Otherwise the installed lambda would keep referring to `log`
    // after the fixture is destroyed, and later tests on this thread would still get fakes.
    void TearDown() override { ModuleState::setDialogFactory(createFrmConfigura); }

    FakeDialogLog log;
    // The control is created before SetUp runs. This works because the dialog is made at the first
    // showing, by whichever factory is installed then.
    ComPtr<_Configura> control = createControl();
};

TEST_F(ConfiguraTest, TmThenNormalShowsTheSameDialogTwiceTheSecondTimeInNormalMode) {
    EXPECT_EQ(control->parametriTM(), S_OK);
    EXPECT_TRUE(ModuleState::current().ModoTM);
    EXPECT_EQ(control->parametri(), S_OK);
    EXPECT_FALSE(ModuleState::current().ModoTM);

    ASSERT_EQ(log.showings.size(), 2u);
    // Same address both times: the dialog is created once and reused, not rebuilt per call.
    EXPECT_EQ(log.showings[0].first, log.showings[1].first);
    EXPECT_TRUE(log.showings[0].second);
    EXPECT_FALSE(log.showings[1].second);
    // The mode is set before the dialog is created, so its creation already sees it.
    EXPECT_EQ(log.modoTMAtCreation, std::vector<bool>{true});
}

TEST_F(ConfiguraTest, AnotherControlOnTheThreadSharesTheDialogAndTheMode) {
    const ComPtr<_Configura> other = createControl();
    EXPECT_EQ(control->parametriTM(), S_OK);
    EXPECT_EQ(other->parametriTM(), S_OK);
    ASSERT_EQ(log.showings.size(), 2u);
    EXPECT_EQ(log.showings[0].first, log.showings[1].first);
    // A single creation for two controls shows that the dialog belongs to the thread, not to the
    // control.
    EXPECT_EQ(log.modoTMAtCreation.size(), 1u);
}

TEST(ConfiguraThreads, TwoThreadsKeepIndependentModes) {
    // The latches force this order: the first thread sets TM, then the second thread runs a whole
    // normal call, and only then does the first thread read its mode again.
    std::latch firstSetTM(1);
    std::latch secondSetNormal(1);
    // Each result starts at the opposite of its expected value, so a thread that never writes it
    // makes the test fail.
    bool firstModeAfterSecond = false;
    bool secondModeAtStart = true;
    bool secondModeAfterCall = true;
    std::vector<bool> firstShowings;
    std::vector<bool> secondShowings;

    std::thread first([&] {
        FakeDialogLog log;
        // The log is local to the thread and outlives every call made on it.
        useFakeDialogs(log);
        const ComPtr<_Configura> control = createControl();
        EXPECT_EQ(control->parametriTM(), S_OK);
        firstSetTM.count_down();
        secondSetNormal.wait();
        // Read after the second thread's normal call, so a mode shared across threads would read
        // false here.
        firstModeAfterSecond = ModuleState::current().ModoTM;
        for (const auto& showing : log.showings)
            firstShowings.push_back(showing.second);
    });
    std::thread second([&] {
        firstSetTM.wait();
        // Read before this thread touches the control, while the first thread is already in TM
        // mode.
        secondModeAtStart = ModuleState::current().ModoTM;
        FakeDialogLog log;
        useFakeDialogs(log);
        const ComPtr<_Configura> control = createControl();
        EXPECT_EQ(control->parametri(), S_OK);
        secondModeAfterCall = ModuleState::current().ModoTM;
        for (const auto& showing : log.showings)
            secondShowings.push_back(showing.second);
        secondSetNormal.count_down();
    });
    first.join();
    second.join();

    EXPECT_FALSE(secondModeAtStart);
    EXPECT_FALSE(secondModeAfterCall);
    EXPECT_TRUE(firstModeAfterSecond);
    EXPECT_EQ(firstShowings, std::vector<bool>{true});
    EXPECT_EQ(secondShowings, std::vector<bool>{false});
}

TEST_F(ConfiguraTest, AFailingLoadBecomesTheErrorHresultWithItsText) {
    const QString text = QStringLiteral("Impossibile aprire il database: è già in uso.");
    log.loadFailure = std::make_pair(3044, text);
    // KovaError 3044 from the dialog's load must arrive as exactly this HRESULT.
    EXPECT_EQ(control->parametriTM(), hresult(0x800A0BE4));
    // lastErrorText is compared through fromUtf8, so the accented characters must survive as
    // UTF-8.
    EXPECT_EQ(QString::fromUtf8(lastErrorText()), text);

    log.loadFailure.reset();
    EXPECT_EQ(control->parametri(), S_OK);
    // A successful call clears the previous error text.
    EXPECT_STREQ(lastErrorText(), "");
    // The dialog created for the failed showing is the one shown next.
    EXPECT_EQ(log.modoTMAtCreation.size(), 1u);
    // Only one showing is logged because the fake throws before recording the failed one.
    EXPECT_EQ(log.showings.size(), 1u);
}

TEST_F(ConfiguraTest, ADialogThatCannotBeCreatedFailsTheCallAfterTheModeIsSet) {
    // The factory throws instead of creating a dialog, so the failure happens after parametriTM
    // has already switched the mode.
    ModuleState::setDialogFactory([]() -> std::unique_ptr<ConfiguraDialog> {
        throw ControlError(RPC_E_WRONG_THREAD, QStringLiteral("Thread sbagliato"));
    });
    // The ControlError's HRESULT passes through unchanged.
    EXPECT_EQ(control->parametriTM(), RPC_E_WRONG_THREAD);
    EXPECT_STREQ(lastErrorText(), "Thread sbagliato");
    // The mode change is not rolled back when creation fails.
    EXPECT_TRUE(ModuleState::current().ModoTM);
}

// Calls the control again from inside its own showing, as a host's event handler could.
class ReentrantDialog final : public ConfiguraDialog {
public:
    explicit ReentrantDialog(_Configura& control)
        : m_control(control) {}
    void mostraModale(bool /*modoTM*/) override {
        // Runs while the outer parametri showing is still inside mostraModale.
        nestedResult = m_control.parametriTM();
        modeAfterNestedCall = ModuleState::current().ModoTM;
    }
    // These are static because the dialog instance is owned by the module state and not reachable
    // from the test. They start opposite to the expected values.
    static inline HRESULT nestedResult = S_OK;
    static inline bool modeAfterNestedCall = true;

private:
    _Configura& m_control;
};

TEST_F(ConfiguraTest, ShowingAgainWhileTheDialogIsOpenIsRefusedWithoutChangingTheMode) {
    _Configura& target = *control.get();
    // `target` stays valid because the fixture's control outlives the call.
    ModuleState::setDialogFactory([&target] { return std::make_unique<ReentrantDialog>(target); });
    EXPECT_EQ(control->parametri(), S_OK);
    // The nested showing is refused with the HRESULT for error number 400.
    EXPECT_EQ(ReentrantDialog::nestedResult, hresultFromErrorNumber(400));
    // The refused nested call leaves the outer call's normal mode in place.
    EXPECT_FALSE(ReentrantDialog::modeAfterNestedCall);
    EXPECT_FALSE(ModuleState::current().ModoTM);
}

TEST(ConfiguraHost, AHostWithoutWidgetsGetsAFailureInsteadOfACrash) {
    // Installs the real factory explicitly in case an earlier test left a fake one on this thread.
    ModuleState::setDialogFactory(createFrmConfigura);
    const ComPtr<_Configura> control = createControl();
    // The real dialog cannot be made here, and the call reports E_UNEXPECTED with a non-empty
    // text.
    EXPECT_EQ(control->parametri(), E_UNEXPECTED);
    EXPECT_NE(std::string(lastErrorText()), "");
}

// Late binding through IDispatch.

ComPtr<IDispatch> dispatchOf(const ComPtr<_Configura>& control) {
    // Uses EXPECT rather than ASSERT because the function returns a value.
    ComPtr<IDispatch> dispatch;
    EXPECT_EQ(control->QueryInterface(IID_IDispatch, dispatch.put()), S_OK);
    return dispatch;
}

struct NameCase {
    const char16_t* name;
    DISPID id;
};

TEST_F(ConfiguraTest, MethodNamesResolveWithoutRegardToCase) {
    const NameCase cases[] = {
        {u"parametri", DISPID_parametri},
        {u"PARAMETRI", DISPID_parametri},
        {u"ParametriTm", DISPID_parametriTM},
        {u"parametriTM", DISPID_parametriTM},
        {u"parametri2", DISPID_UNKNOWN},
        {u"", DISPID_UNKNOWN},
        {u"GetInterfaceSafetyOptions", DISPID_UNKNOWN},
    };
    const ComPtr<IDispatch> dispatch = dispatchOf(control);
    for (const NameCase& c : cases) {
        // The copy gives a writable buffer, because GetIDsOfNames takes non-const OLECHAR
        // pointers.
        std::u16string name(c.name);
        OLECHAR* names[] = {name.data()};
        // Preset to a value no case expects, proving that even unknown names overwrite it with
        // DISPID_UNKNOWN.
        DISPID id = 12345;
        const HRESULT expected = c.id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), expected);
        EXPECT_EQ(id, c.id);
    }
}

TEST_F(ConfiguraTest, ArgumentNamesAreUnknownBecauseTheMethodsTakeNone) {
    std::u16string method(u"parametri");
    std::u16string argument(u"modo");
    OLECHAR* names[] = {method.data(), argument.data()};
    DISPID ids[2] = {0, 0};
    // One unknown name fails the whole call.
    EXPECT_EQ(dispatchOf(control)->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    // The known method name is still resolved while the argument gets DISPID_UNKNOWN.
    EXPECT_EQ(ids[0], DISPID_parametri);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST_F(ConfiguraTest, InvokeCallsTheMethodWithNoArguments) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    // Preset to a bogus type so the check below proves that Invoke writes VT_EMPTY itself.
    result.vt = 99;
    EXPECT_EQ(dispatchOf(control)->Invoke(DISPID_parametriTM, IID_NULL, 0, DISPATCH_METHOD, &none,
                                          &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    ASSERT_EQ(log.showings.size(), 1u);
    // The showing is logged in TM mode, matching the DISPID that was invoked.
    EXPECT_TRUE(log.showings[0].second);
}

TEST_F(ConfiguraTest, InvokeRefusesWhatTheMethodsDoNotTake) {
    VARIANT argument{};
    DISPID named = 0;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    DISPPARAMS oneArgument{&argument, nullptr, 1, 0};
    DISPPARAMS namedArgument{&argument, &named, 1, 1};
    struct InvokeCase {
        DISPID member;
        const IID* riid;
        std::uint16_t flags;
        DISPPARAMS* params;
        HRESULT result;
    };
    // Each case differs from a valid call in one respect only: argument count, named arguments, a
    // null DISPPARAMS, a non-null riid, flags or an unknown DISPID.
    const InvokeCase cases[] = {
        {DISPID_parametri, &IID_NULL, DISPATCH_METHOD, &oneArgument, DISP_E_BADPARAMCOUNT},
        {DISPID_parametri, &IID_NULL, DISPATCH_METHOD, &namedArgument, DISP_E_NONAMEDARGS},
        {DISPID_parametri, &IID_NULL, DISPATCH_METHOD, nullptr, E_POINTER},
        {DISPID_parametri, &IID_IDispatch, DISPATCH_METHOD, &none, DISP_E_UNKNOWNINTERFACE},
        {DISPID_parametri, &IID_NULL, 4 /* property put */, &none, DISP_E_MEMBERNOTFOUND},
        {42, &IID_NULL, DISPATCH_METHOD, &none, DISP_E_MEMBERNOTFOUND},
    };
    const ComPtr<IDispatch> dispatch = dispatchOf(control);
    for (const InvokeCase& c : cases) {
        EXPECT_EQ(
            dispatch->Invoke(c.member, *c.riid, 0, c.flags, c.params, nullptr, nullptr, nullptr),
            c.result);
    }
    // Every refusal happens before the method runs, so no dialog was shown.
    EXPECT_TRUE(log.showings.empty());
}

TEST_F(ConfiguraTest, AFailingInvokeFillsTheExceptionOrReturnsTheError) {
    log.loadFailure = std::make_pair(76, QStringLiteral("Impossibile trovare il percorso"));
    const ComPtr<IDispatch> dispatch = dispatchOf(control);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXCEPINFO exception;
    // Cleared first so the check below proves Invoke writes the scode.
    exception.scode = 0;
    EXPECT_EQ(dispatch->Invoke(DISPID_parametri, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr,
                               &exception, nullptr),
              DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, hresultFromErrorNumber(76));
    // The description stays null; the text is available only through lastErrorText.
    EXPECT_EQ(exception.bstrDescription, nullptr);
    EXPECT_STREQ(lastErrorText(), "Impossibile trovare il percorso");

    // Without an EXCEPINFO, the error's own HRESULT is returned directly.
    EXPECT_EQ(dispatch->Invoke(DISPID_parametri, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr,
                               nullptr, nullptr),
              hresultFromErrorNumber(76));
}

TEST_F(ConfiguraTest, NoTypeInformationIsOffered) {
    const ComPtr<IDispatch> dispatch = dispatchOf(control);
    // Preset to a nonzero value so the check proves that GetTypeInfoCount writes 0.
    std::uint32_t count = 7;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    // A dummy non-null pointer, so the check proves that the failing GetTypeInfo clears it to
    // nullptr.
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(&count);
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);
}

} // namespace
} // namespace kovaconf::control
