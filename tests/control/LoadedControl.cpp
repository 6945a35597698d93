/*
 * Resolves DllGetClassObject in a dlopen'ed library, gets the Configura class factory and creates
 * the control through it. Each step is a fatal gtest assertion, so a failure returns early and
 * leaves `control` unfilled.
 */
#include "LoadedControl.h"

#include "control/Guids.h"
#include "control/ServerExports.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kovaconf::testing {

using namespace kovaconf::control;

void createControlFromLibrary(void* library, ComPtr<_Configura>& control) {
    ASSERT_NE(library, nullptr) << dlerror();
    const auto getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
    ASSERT_NE(getClassObject, nullptr);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(&CLSID_Configura, &IID_IClassFactory, factory.put()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID__Configura, control.put()), S_OK);
}

} // namespace kovaconf::testing
