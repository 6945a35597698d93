// Configura with the real frmConfigura inside the host's QApplication: one dialog per
// thread, shown modally, and widgets only on the GUI thread.
#include "DemoInstallation.h"
#include "ModalCloser.h"
#include "control/ClassFactory.h"
#include "control/ComPtr.h"
#include "control/ErrorBoundary.h"
#include "control/FrmConfiguraDialog.h"
#include "control/Guids.h"
#include "control/ModuleState.h"
#include "dialog/frmConfigura.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace kovaconf::control {
namespace {

// Fetches the class factory for CLSID_Configura and creates the control, asking directly for
// _Configura. Failures are recorded with EXPECT rather than ASSERT, so the pointer is returned as
// it stands.
ComPtr<_Configura> createControl() {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject(&CLSID_Configura, &IID_IClassFactory, factory.put()), S_OK);
    ComPtr<_Configura> control;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID__Configura, control.put()), S_OK);
    return control;
}

TEST(ControlDialog, TmThenNormalShowsTheSameFrmConfiguraTwiceTheSecondTimeInNormalMode) {
    testing::installDemoInDefaultPrefix();
    // Set before the control is created and called, so that each showing builds a frmConfigura
    // through this factory.
    ModuleState::setDialogFactory(createFrmConfigura);
    std::vector<bool> modes;
    // The closer's callback gets each modal dialog as it is shown and records modoTM() from it, so
    // modes holds one entry per showing, in call order.
    const testing::ModalCloser closer([&modes](QWidget* shown) {
        const auto* form = qobject_cast<dialog::frmConfigura*>(shown);
        ASSERT_NE(form, nullptr);
        modes.push_back(form->modoTM());
    });
    const ComPtr<_Configura> control = createControl();

    EXPECT_EQ(control->parametriTM(), S_OK);
    EXPECT_EQ(control->parametri(), S_OK);

    ASSERT_EQ(closer.closedDialogs().size(), 2u);
    // The same widget pointer both times means that one dialog object is reused and only its mode
    // changes: true for parametriTM, then false for parametri.
    EXPECT_EQ(closer.closedDialogs()[0], closer.closedDialogs()[1]);
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    EXPECT_STREQ(lastErrorText(), "");
}

TEST(ControlDialog, AWorkerThreadIsRefusedWithoutCreatingWidgets) {
    HRESULT result = S_OK;
    std::string text;
    // The control is created and called on a thread that is not the GUI thread. The error text is
    // read inside the worker, right after the call.
    std::thread worker([&] {
        const ComPtr<_Configura> control = createControl();
        result = control->parametriTM();
        text = lastErrorText();
    });
    worker.join();
    // No ModalCloser exists here, so no dialog is expected. The call must be refused with
    // RPC_E_WRONG_THREAD and must leave an explaining text.
    EXPECT_EQ(result, RPC_E_WRONG_THREAD);
    EXPECT_NE(text, "");
}

} // namespace
} // namespace kovaconf::control
