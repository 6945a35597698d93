// `kovaconf show`: its options, the host's report of a failing call and the real library
// loaded with dlopen inside a host that has its own QApplication.
#include "DemoInstallation.h"
#include "FakeDialog.h"
#include "ModalCloser.h"
#include "app/ShowCommand.h"
#include "control/ClassFactory.h"
#include "control/ErrorBoundary.h"
#include "control/FrmConfiguraDialog.h"
#include "control/ServerLifetime.h"
#include "platform/Prefix.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kovaconf::app {
namespace {

struct OptionsCase {
    QStringList arguments;
    bool valid;
    bool modoTM;
};

TEST(ShowOptions, ParsesTheModeAndRejectsWhatItDoesNotKnow) {
    const OptionsCase cases[] = {
        {{}, true, false},
        {{QStringLiteral("--tm")}, true, true},
        {{QStringLiteral("--tm"), QStringLiteral("--tm")}, true, true},
        {{QStringLiteral("--TM")}, false, false},
        {{QStringLiteral("tm")}, false, false},
        {{QStringLiteral("--tm"), QStringLiteral("--finestra")}, false, false},
    };
    for (const OptionsCase& c : cases) {
        QString error;
        const std::optional<ShowOptions> options = parseShowOptions(c.arguments, &error);
        ASSERT_EQ(options.has_value(), c.valid) << c.arguments.join(u' ').toStdString();
        if (options)
            EXPECT_EQ(options->modoTM, c.modoTM);
        else
            EXPECT_TRUE(error.contains(c.arguments.last())) << error.toStdString();
    }
}

TEST(ShowOptions, ScreenshotTakesItsDirectory) {
    QString error;
    const auto options = parseShowOptions(
        {QStringLiteral("--screenshot"), QStringLiteral("/tmp/pagine"), QStringLiteral("--tm")},
        &error);
    ASSERT_TRUE(options.has_value());
    EXPECT_TRUE(options->modoTM);
    EXPECT_EQ(options->screenshotDirectory, QStringLiteral("/tmp/pagine"));

    for (const QStringList& arguments : {QStringList{QStringLiteral("--screenshot")},
                                         QStringList{QStringLiteral("--screenshot"), QString()}}) {
        EXPECT_FALSE(parseShowOptions(arguments, &error).has_value());
        EXPECT_TRUE(error.contains(QStringLiteral("--screenshot"))) << error.toStdString();
    }
}

// The control linked into this test, reached through the same entry points as the library's.
ServerEntryPoints inProcessServer() {
    ServerEntryPoints server;
    server.getClassObject = control::getClassObject;
    server.canUnloadNow = [] {
        return control::lifetime::canUnload() ? control::S_OK : control::S_FALSE;
    };
    server.lastError = control::lastErrorText;
    return server;
}

class ShowThrough : public ::testing::Test {
protected:
    void SetUp() override { testing::useFakeDialogs(log); }
    void TearDown() override {
        control::ModuleState::setDialogFactory(control::createFrmConfigura);
    }

    testing::FakeDialogLog log;
};

TEST_F(ShowThrough, AFailingLoadIsPrintedWithItsTextAndFailsTheCommand) {
    const QString text = QStringLiteral("Il file FEDRALKP.MDB non è un database valido.");
    log.loadFailure = std::make_pair(3044, text);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(showThrough(inProcessServer(), ShowOptions{true, {}}), 1);
    EXPECT_EQ(QString::fromStdString(::testing::internal::GetCapturedStderr()),
              text + QLatin1Char('\n'));
}

TEST_F(ShowThrough, AClosedDialogEndsTheCommandSuccessfully) {
    EXPECT_EQ(showThrough(inProcessServer(), ShowOptions{true, {}}), 0);
    ASSERT_EQ(log.showings.size(), 1u);
    EXPECT_TRUE(log.showings[0].second);
}

class RunShow : public ::testing::Test {
protected:
    void SetUp() override { testing::installDemoInDefaultPrefix(); }
    void TearDown() override { qunsetenv("KOVACONF_LIBRARY"); }
};

TEST_F(RunShow, OpensTheDialogOfTheBuiltLibrary) {
    const testing::ModalCloser closer;
    EXPECT_EQ(runShow({QStringLiteral("--tm")}), 0);
    ASSERT_EQ(closer.closedDialogs().size(), 1u);
    EXPECT_EQ(closer.closedDialogs()[0]->objectName(), QStringLiteral("frmConfigura"));
}

TEST_F(RunShow, AMissingLibraryIsReportedAndFailsTheCommand) {
    qputenv("KOVACONF_LIBRARY", "/nonexistent/libKovaConf.so");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runShow({}), 1);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("Impossibile caricare la libreria del controllo"), std::string::npos);
    EXPECT_NE(output.find("/nonexistent/libKovaConf.so"), std::string::npos);
}

TEST_F(RunShow, ALibraryWithoutTheEntryPointsIsRefused) {
    qputenv("KOVACONF_LIBRARY", "libQt6Core.so.6");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runShow({}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("DllGetClassObject"),
              std::string::npos);
}

TEST_F(RunShow, AnUnknownOptionIsAUsageError) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runShow({QStringLiteral("--schermo")}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--schermo"), std::string::npos);
}

// A prefix that does not exist yet, as on a first start from the desktop's menu.
class ShowWithoutPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        platform::Prefix::setRoot(prefix());
        // The control library reads the prefix from the environment.
        qputenv("KOVACONF_PREFIX", prefix().toUtf8());
    }
    void TearDown() override {
        platform::Prefix::setRoot(QString());
        qunsetenv("KOVACONF_PREFIX");
    }
    QString prefix() const { return home.filePath(QStringLiteral("kovaconf")); }

    // Answers the missing-prefix dialog with the named button (none: closes it), and
    // closes every other dialog.
    static testing::ModalCloser::Inspector answer(const QString& buttonName) {
        return [buttonName](QWidget* dialog) {
            if (dialog->objectName() != QLatin1String("missingPrefix") || buttonName.isEmpty())
                return;
            auto* button = dialog->findChild<QAbstractButton*>(buttonName);
            ASSERT_NE(button, nullptr);
            button->click();
        };
    }

    QTemporaryDir home;
};

TEST_F(ShowWithoutPrefix, ClosingTheExplanationCreatesNothingAndFailsTheCommand) {
    const testing::ModalCloser closer(answer(QString()));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runShow({}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(prefix().toStdString()),
              std::string::npos);
    ASSERT_EQ(closer.closedDialogs().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(prefix()));
}

TEST_F(ShowWithoutPrefix, TheDemoButtonBuildsTheDemoAndOpensTheDialogOnIt) {
    const testing::ModalCloser closer(answer(QStringLiteral("createDemo")));
    EXPECT_EQ(runShow({}), 0);
    EXPECT_TRUE(QFileInfo::exists(prefix() + QStringLiteral("/drive_c/WINDOWS/QUARO.INI")));
    ASSERT_FALSE(closer.closedDialogs().empty());
    EXPECT_EQ(closer.closedDialogs().back()->objectName(), QStringLiteral("frmConfigura"));
}

TEST_F(ShowWithoutPrefix, APrefixThatIsAFileIsReportedWithTheReason) {
    QFile file(prefix());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList shown;
    const testing::ModalCloser closer([&shown](QWidget* dialog) {
        shown.append(dialog->objectName());
        if (auto* button = dialog->findChild<QAbstractButton*>(QStringLiteral("createDemo")))
            button->click();
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runShow({}), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("missingPrefix"), QStringLiteral("demoFailed")}));
}

} // namespace
} // namespace kovaconf::app
