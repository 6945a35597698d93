// A host that destroys its QApplication while the control's dialog still exists: the dialog
// goes first, and the next showing under a new application creates a new one.
#include "DemoInstallation.h"
#include "LoadedControl.h"
#include "ModalCloser.h"
#include "control/ComPtr.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kovaconf::control {
namespace {

TEST(HostLifetime, TheDialogGoesBeforeTheHostsApplicationAndComesBackWithTheNextOne) {
    testing::installDemoInDefaultPrefix();
    void* library = dlopen(KOVACONF_TEST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ComPtr<_Configura> control;
    ASSERT_NO_FATAL_FAILURE(testing::createControlFromLibrary(library, control));

    QPointer<QWidget> firstDialog;
    for (int round = 0; round < 2; ++round) {
        char name[] = "host";
        char* argv[] = {name, nullptr};
        int argc = 1;
        QApplication application(argc, argv);
        QPointer<QWidget> shown;
        const testing::ModalCloser closer([&shown](QWidget* dialog) { shown = dialog; });

        EXPECT_EQ(control->parametri(), S_OK);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown->objectName(), QStringLiteral("frmConfigura"));
        if (round == 0)
            firstDialog = shown;
    }
    EXPECT_TRUE(firstDialog.isNull());
}

} // namespace
} // namespace kovaconf::control
