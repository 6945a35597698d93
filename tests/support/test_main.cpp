// The main of every test program: a Qt application object (none for tests of a host
// without one), and a home directory and prefix in a temporary folder so that no test can
// reach the real ones.
#include <QTemporaryDir>

#if defined(KOVACONF_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif !defined(KOVACONF_TEST_NO_APPLICATION)
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <gmock/gmock.h>

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qunsetenv("KOVACONF_PREFIX");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

#ifndef KOVACONF_TEST_NO_APPLICATION
    TestApplication application(argc, argv);
#endif
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
