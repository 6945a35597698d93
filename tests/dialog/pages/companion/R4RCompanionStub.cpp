// A stand-in for the R4R companion library: its options entry point hands its arguments to
// the hook the test installed, so the test sees what the dialog passed and when. Built
// without the entry point too, for a companion that lacks it.
#include <cstdint>

namespace {

using Hook = void (*)(std::uint32_t owner, const char* settingsFile);

Hook installedHook = nullptr;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void R4RStubSetHook(Hook hook) {
    installedHook = hook;
}

#ifndef R4R_STUB_WITHOUT_OPTIONS
__attribute__((visibility("default"))) std::int32_t WR4R2KOptionsEx(std::uint32_t owner,
                                                                    const char* settingsFile) {
    if (installedHook != nullptr)
        installedHook(owner, settingsFile);
    return 1;
}
#endif
}
