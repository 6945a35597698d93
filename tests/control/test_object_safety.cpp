// IObjectSafety of the control: what it reports and accepts for each interface.
#include "control/ClassFactory.h"
#include "control/ComPtr.h"
#include "control/Guids.h"
#include "control/ModuleState.h"
#include "control/ObjectSafety.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kovaconf::control {
namespace {

// A sentinel written into out-arguments before a call, so that a case can tell whether the method
// wrote them.
constexpr std::uint32_t Untouched = 0xDEADBEEF;
// An interface id that the control does not implement, used for the refusal cases.
constexpr IID IID_Other = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};

// Creates the control through the class factory, asking for IObjectSafety directly. Each test
// calls this, so each test works on a fresh control.
ComPtr<IObjectSafety> createSafety() {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject(&CLSID_Configura, &IID_IClassFactory, factory.put()), S_OK);
    ComPtr<IObjectSafety> safety;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IObjectSafety, safety.put()), S_OK);
    return safety;
}

// One row: the interface passed (null allowed), the expected HRESULT, and the expected enabled
// value.
struct GetCase {
    const char* name;
    const IID* riid;
    HRESULT result;
    std::uint32_t enabled;
};

// Cases are printed by their names, so that the tests keep their names from one build to the
// next.
void PrintTo(const GetCase& getCase, std::ostream* out) {
    *out << getCase.name;
}

class GetInterfaceSafetyOptions : public ::testing::TestWithParam<GetCase> {};

TEST_P(GetInterfaceSafetyOptions, ReportsBothOptionsAndTheEnabledOneOfTheInterface) {
    const GetCase& c = GetParam();
    const ComPtr<IObjectSafety> safety = createSafety();
    std::uint32_t supported = Untouched;
    std::uint32_t enabled = Untouched;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(c.riid, &supported, &enabled), c.result);
    // Supported is expected to be 3 in every row, even for a null riid or E_NOINTERFACE. Enabled
    // is written only for interfaces the control knows.
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, c.enabled);
}

// As the standard IObjectSafety options, 1 is safe for untrusted callers and 2 is safe for
// untrusted data. IDispatch reports the first enabled and the three persistence interfaces the
// second. A null riid returns S_OK and leaves enabled alone.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, GetInterfaceSafetyOptions,
    ::testing::Values(GetCase{"NullLeavesEnabledUntouched", nullptr, S_OK, Untouched},
                      GetCase{"IDispatch", &IID_IDispatch, S_OK, 1},
                      GetCase{"IPersistStorage", &IID_IPersistStorage, S_OK, 2},
                      GetCase{"IPersistStream", &IID_IPersistStream, S_OK, 2},
                      GetCase{"IPersistPropertyBag", &IID_IPersistPropertyBag, S_OK, 2},
                      GetCase{"IUnknown", &IID_IUnknown, E_NOINTERFACE, Untouched},
                      GetCase{"IObjectSafety", &IID_IObjectSafety, E_NOINTERFACE, Untouched},
                      GetCase{"Other", &IID_Other, E_NOINTERFACE, Untouched}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The mask selects the option bits the caller wants to change, and enabled gives their wanted
// values.
struct SetCase {
    const char* name;
    const IID* riid;
    std::uint32_t mask;
    std::uint32_t enabled;
    HRESULT result;
};

void PrintTo(const SetCase& setCase, std::ostream* out) {
    *out << setCase.name;
}

class SetInterfaceSafetyOptions : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetInterfaceSafetyOptions, AcceptsExactlyTheOptionTheControlHonours) {
    const SetCase& c = GetParam();
    const ComPtr<IObjectSafety> safety = createSafety();
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(c.riid, c.mask, c.enabled), c.result);
}

// Only a request that matches what the interface honours passes. DispatchMaskedToCaller (mask 3,
// enabled 1) asks caller on and data off for IDispatch, giving S_OK. DispatchBoth also asks for
// data, and DispatchClearCaller asks for caller off, so both fail. A null riid accepts 3/3.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, SetInterfaceSafetyOptions,
    ::testing::Values(SetCase{"NullRiid", nullptr, 3, 3, S_OK},
                      SetCase{"DispatchCaller", &IID_IDispatch, 1, 1, S_OK},
                      SetCase{"DispatchMaskedToCaller", &IID_IDispatch, 3, 1, S_OK},
                      SetCase{"DispatchBoth", &IID_IDispatch, 3, 3, E_FAIL},
                      SetCase{"DispatchClearCaller", &IID_IDispatch, 1, 0, E_FAIL},
                      SetCase{"DispatchData", &IID_IDispatch, 2, 2, E_FAIL},
                      SetCase{"PropertyBagData", &IID_IPersistPropertyBag, 2, 2, S_OK},
                      SetCase{"StorageMaskedToData", &IID_IPersistStorage, 3, 2, S_OK},
                      SetCase{"StreamBoth", &IID_IPersistStream, 3, 3, E_FAIL},
                      SetCase{"StreamClearData", &IID_IPersistStream, 2, 0, E_FAIL},
                      SetCase{"IUnknown", &IID_IUnknown, 1, 1, E_NOINTERFACE},
                      SetCase{"Other", &IID_Other, 2, 2, E_NOINTERFACE}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A default-constructed ModuleState goes through the free functions directly. With it, enabled
// reads 0 for both interfaces and any set request fails. Supported is not checked here.
TEST(ObjectSafetyBeforeInitialisation, EnablesNothingAndAcceptsNothing) {
    const ModuleState uninitialised;
    std::uint32_t supported = 0;
    std::uint32_t enabled = Untouched;
    EXPECT_EQ(getInterfaceSafetyOptions(uninitialised, &IID_IDispatch, &supported, &enabled), S_OK);
    EXPECT_EQ(enabled, 0u);
    EXPECT_EQ(getInterfaceSafetyOptions(uninitialised, &IID_IPersistStream, &supported, &enabled),
              S_OK);
    EXPECT_EQ(enabled, 0u);
    EXPECT_EQ(setInterfaceSafetyOptions(uninitialised, &IID_IDispatch, 1, 1), E_FAIL);
    EXPECT_EQ(setInterfaceSafetyOptions(uninitialised, &IID_IPersistPropertyBag, 2, 2), E_FAIL);
}

TEST(ObjectSafetyOutArguments, MissingPointersAreRefusedInsteadOfWrittenThrough) {
    const ComPtr<IObjectSafety> safety = createSafety();
    std::uint32_t supported = 0;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(&IID_IDispatch, nullptr, &supported), E_POINTER);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(&IID_IDispatch, &supported, nullptr), E_POINTER);
    // The first call could only have written 1 into supported (via the enabled pointer), so 3
    // shows that the second call wrote supported before refusing the missing enabled pointer.
    EXPECT_EQ(supported, 3u);
}

} // namespace
} // namespace kovaconf::control
