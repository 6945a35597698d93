// The "Configura" button of the "Importazione" page: the R4R companion looked for in the
// system directory, the seed of its settings file written once and never changed, and the
// call of its options dialog with the dialog's window and the application's settings file;
// a companion that cannot be loaded or lacks its entry point is reported.
#include "PageFixture.h"
#include "dialog/pages/ImportPage.h"
#include "platform/WindowsPath.h"
#include "platform/WindowsSystem.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <dlfcn.h>
#include <vector>

namespace {

using kovaconf::dialog::ImportPage;
using kovaconf::platform::systemDirectory;
using kovaconf::platform::toNativePath;
using kovaconf::platform::windowsDirectory;
using kovaconf::testing::PageFixture;
namespace msgbox = kovaconf::widgets::msgbox;

// One entry per call of the companion's options entry point, as the stub's hook passes it: the
// owner window id and the settings file path. It also holds the seed file's contents read at that
// same moment, so a test can tell whether the seed existed before the call.
struct CompanionCall {
    std::uint32_t owner = 0;
    QString settingsFile;
    // WVLR4RVL.INI as the companion found it.
    QByteArray seedAtCall;
};

// Global because the hook is a plain function pointer and cannot capture a fixture. It outlives
// each test, so the fixture constructor empties it.
std::vector<CompanionCall> calls;

// Joins the name to the Windows directory with a backslash and converts the result to a native
// path that QFile can open.
QString nativeInWindows(const char* name) {
    return toNativePath(windowsDirectory() + u'\\' + QString::fromUtf8(name));
}

// A file that cannot be opened reads as an empty array, so a missing seed and an empty seed
// compare the same.
QByteArray bytes(const QString& nativePath) {
    QFile file(nativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads WVLR4RVL.INI inside the call rather than afterwards. That is what lets the test prove the
// seed was written before the companion ran.
void recordCall(std::uint32_t owner, const char* settingsFile) {
    calls.push_back(
        {owner, QString::fromLatin1(settingsFile), bytes(nativeInWindows("WVLR4RVL.INI"))});
}

// Compared byte for byte with the written file, so the CRLF line endings and the key order are
// part of what is checked.
const QByteArray seed = "[Pathnames]\r\n"
                        "WTulmCom=C:\\wtulmcom\r\n"
                        "GerbatDir=C:\\Gerbat\r\n"
                        "WorkDir=C:\\wtulmcom\\TEMP\r\n"
                        "GZipDir=C:\\wtulmcom\\MsDosCmd\r\n"
                        "CommplusDir=C:\\wtulmcom\\COMMPLUS\r\n";

class ImportCompanionTest : public PageFixture {
protected:
    // calls is cleared after load so that nothing from an earlier test remains. The system
    // directory is created because QFile::copy in install needs an existing target folder.
    ImportCompanionTest()
        : page(makePage<ImportPage>()) {
        page->load(model());
        calls.clear();
        QDir().mkpath(toNativePath(systemDirectory()));
    }

    // Puts a file into the system directory as the companion, its name in lower case.
    QString install(const QString& file) const {
        // QFile::copy does not overwrite an existing file, so each test installs at most once.
        // expectReported still looks for the upper-case name in the message.
        const QString target = toNativePath(systemDirectory()) + QStringLiteral("/wqr4rq32.dll");
        EXPECT_TRUE(QFile::copy(file, target));
        return target;
    }

    // Installs the recording companion and hooks it.
    void installRecordingCompanion() const {
        const QString target = install(QStringLiteral(R4R_COMPANION));
        // RTLD_NOW resolves every symbol at once. No dlclose follows, so the loaded library and
        // the hook set below stay in place for the rest of the process.
        void* library = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        using SetHook = void (*)(void (*)(std::uint32_t, const char*));
        // The cast type must match the stub's exported signature exactly. The hook receives the
        // owner id and the settings file name.
        auto setHook = reinterpret_cast<SetHook>(dlsym(library, "R4RStubSetHook"));
        ASSERT_NE(setHook, nullptr);
        setHook(&recordCall);
    }

    // One critical message naming the companion's file, and no call.
    void expectReported(const QString& reason) const {
        // Exactly one message: a second one would mean both the failure and something else were
        // reported.
        ASSERT_EQ(prompt.records().size(), 1u);
        const QString message = prompt.records().front().text;
        EXPECT_TRUE(message.contains(systemDirectory() + QStringLiteral("\\WQR4RQ32.DLL")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(reason)) << message.toStdString();
        // The mask keeps only the icon bits, so other style bits do not affect the check.
        EXPECT_EQ(prompt.records().front().style & msgbox::iconMask, msgbox::vbCritical);
        // The failed load or lookup must stop the button before any call reaches the companion.
        EXPECT_TRUE(calls.empty());
    }

    void pressConfigura() const { control<QPushButton>(*page, "cmdConfImp")->click(); }

    std::unique_ptr<ImportPage> page;
};

// With no companion the message has the OK-only style and a null, not merely empty, title. Neither
// .INI file is created, so seeding happens only once a companion is found.
TEST_F(ImportCompanionTest, WithoutTheCompanionOnlyTheMessageAppears) {
    pressConfigura();
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records().front().text,
              QStringLiteral("Attenzione! Per attivare la funzione è necessario installare R4R"));
    EXPECT_EQ(prompt.records().front().style, msgbox::vbOKOnly);
    EXPECT_TRUE(prompt.records().front().title.isNull());
    EXPECT_FALSE(QFile::exists(nativeInWindows("WVLR4RVL.INI")));
    EXPECT_FALSE(QFile::exists(nativeInWindows("QUAROR4R.INI")));
}

TEST_F(ImportCompanionTest, TheSeedIsWrittenOnceBeforeTheCompanionIsCalled) {
    installRecordingCompanion();
    pressConfigura();
    EXPECT_TRUE(prompt.records().empty());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().seedAtCall, seed);
    // The owner passed is the native id of the page's top-level window, narrowed to 32 bits to
    // match the hook's parameter.
    EXPECT_EQ(calls.front().owner, static_cast<std::uint32_t>(page->window()->winId()));
    EXPECT_EQ(calls.front().settingsFile, windowsDirectory() + QStringLiteral("\\QUAROR4R.INI"));

    // Replaces the seed with a shorter file that lacks most keys. The second press must then leave
    // it exactly as written: an existing file is never refilled.
    QFile settings(nativeInWindows("WVLR4RVL.INI"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[Pathnames]\r\nWTulmCom=D:\\R4R\r\n");
    settings.close();
    pressConfigura();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(bytes(nativeInWindows("WVLR4RVL.INI")),
              QByteArray("[Pathnames]\r\nWTulmCom=D:\\R4R\r\n"))
        << "an existing file lacking keys is left alone";
    EXPECT_TRUE(prompt.records().empty());
}

// The loaded library lacks the options symbol, and the message must name the missing entry point.
TEST_F(ImportCompanionTest, ACompanionWithoutTheOptionsEntryPointIsReportedByName) {
    install(QStringLiteral(R4R_COMPANION_WITHOUT_OPTIONS));
    pressConfigura();
    expectReported(QStringLiteral("WR4R2KOptionsEx"));
}

TEST_F(ImportCompanionTest, ACompanionThatIsNoLibraryIsReportedByName) {
    // A text file copied under the companion's name cannot be loaded, so the report uses the
    // load-failure wording.
    const QString notALibrary = prefix.root() + QStringLiteral("/not-a-library");
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("R4R\r\n");
    text.close();
    install(notALibrary);
    pressConfigura();
    expectReported(QStringLiteral("Impossibile caricare"));
}

} // namespace
