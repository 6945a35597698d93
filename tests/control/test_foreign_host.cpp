// A host without a Qt application of its own (as a program written without Qt is): the
// control creates the application, offscreen when there is no display, and keeps using it.
#include "DemoInstallation.h"
#include "LoadedControl.h"
#include "ModalCloser.h"
#include "control/ComPtr.h"

#include <QApplication>
#include <QGuiApplication>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kovaconf::control {
namespace {

testing::ModalCloser* closer = nullptr;

// Runs inside the constructor of the application the control creates.
void startClosingDialogs() {
    closer = new testing::ModalCloser({}, QCoreApplication::instance());
}

TEST(ForeignHost, TheControlCreatesItsOwnOffscreenApplicationAndKeepsIt) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    testing::installDemoInDefaultPrefix();
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qAddPreRoutine(startClosingDialogs);

    void* library = dlopen(KOVACONF_TEST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ComPtr<_Configura> control;
    ASSERT_NO_FATAL_FAILURE(testing::createControlFromLibrary(library, control));

    EXPECT_EQ(control->parametri(), S_OK);
    const QCoreApplication* application = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<const QApplication*>(application), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));

    EXPECT_EQ(control->parametriTM(), S_OK);
    EXPECT_EQ(QCoreApplication::instance(), application);
    ASSERT_NE(closer, nullptr);
    ASSERT_EQ(closer->closedDialogs().size(), 2u);
    EXPECT_EQ(closer->closedDialogs()[0], closer->closedDialogs()[1]);
}

} // namespace
} // namespace kovaconf::control
