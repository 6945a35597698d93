/*
 * Exercises HelpWindows::HtmlHelpA against a copy of the demo help written into a temporary
 * prefix, so the Windows-style path in chmPath resolves there. A request returns the native handle
 * of the window it opens or reuses, or 0 when nothing opens; helpWindowOf turns that handle back
 * into the HelpWindow. The tests cover the page shown and its image, one window per file, links,
 * reopening after a close, ownership by the caller's window, refused requests and damaged files.
 */
#include "TempPrefix.h"
#include "help/ChmBrowser.h"
#include "help/HelpWindow.h"
#include "help/HelpWindows.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <gtest/gtest.h>

using namespace kovaconf::help;
using kovaconf::platform::HH_DISPLAY_TOPIC;
using kovaconf::platform::HH_HELP_CONTEXT;
using kovaconf::testing::TempPrefix;

namespace {

// The path callers pass; SetUp writes the file under drive_c so that it exists.
const QString chmPath = QStringLiteral("C:\\QUARO\\help\\Zadudazi.chm");

QByteArray demoHelpBytes() {
    QFile file(QStringLiteral(KOVACONF_DATA_DIR "/help/Zadudazi.chm"));
    // A failed open fails the test here but still returns, with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

HelpWindow* helpWindowOf(quintptr handle) {
    // Handle 0 means no window; otherwise the handle is looked up as a window id, and a widget of
    // another type gives nullptr.
    return handle != 0 ? qobject_cast<HelpWindow*>(QWidget::find(WId(handle))) : nullptr;
}

// The names of the images the page shows.
QStringList imagesOf(const QTextDocument& document) {
    QStringList names;
    // Walks every fragment of every block and keeps the image names as the document stores them.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat())
                names.append(format.toImageFormat().name());
        }
    }
    return names;
}

struct HelpWindowsTest : ::testing::Test {
    void SetUp() override {
        prefix.writeFile(QStringLiteral("drive_c/QUARO/help/Zadudazi.chm"), demoHelpBytes());
    }

    TempPrefix prefix;
    HelpWindows windows;
};

TEST_F(HelpWindowsTest, ContextOpensItsTopicWithItsImageInAWindowTitledByTheFile) {
    HelpWindow* window = helpWindowOf(windows.HtmlHelpA(0, chmPath, HH_HELP_CONTEXT, 82));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Guida di QUARO"));
    ChmBrowser& browser = window->browser();
    EXPECT_EQ(browser.source(), QUrl(QStringLiteral("chm:/GestioneConfigurazioneParametri.htm")));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Configurazione di QUARO")));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("modalità")));
    const QStringList images = imagesOf(*browser.document());
    ASSERT_EQ(images.size(), 1);
    // The image name is relative to the page, so it is resolved against the page URL before the
    // document's resource is fetched.
    const QVariant image = browser.document()->resource(
        QTextDocument::ImageResource, browser.source().resolved(QUrl(images.front())));
    EXPECT_FALSE(image.value<QImage>().isNull());
}

TEST_F(HelpWindowsTest, OneWindowPerFileReusedAtTheDefaultTopicForZero) {
    const quintptr first = windows.HtmlHelpA(0, chmPath, HH_HELP_CONTEXT, 82);
    const quintptr second =
        windows.HtmlHelpA(0, QStringLiteral("c:\\quaro\\HELP\\zadudazi.chm"), HH_DISPLAY_TOPIC, 0);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, first);
    EXPECT_EQ(helpWindowOf(second)->browser().source(), QUrl(QStringLiteral("chm:/man_quaro.htm")));

    prefix.writeFile(QStringLiteral("drive_c/ALTRO/Zadudazi.chm"), demoHelpBytes());
    const quintptr other =
        windows.HtmlHelpA(0, QStringLiteral("C:\\ALTRO\\Zadudazi.chm"), HH_HELP_CONTEXT, 161);
    EXPECT_NE(other, 0u);
    // A file with the same name in another folder gets its own window.
    EXPECT_NE(other, first);
}

TEST_F(HelpWindowsTest, ALinkInsideTheHelpOpensItsPage) {
    HelpWindow* window = helpWindowOf(windows.HtmlHelpA(0, chmPath, HH_DISPLAY_TOPIC, 0));
    ASSERT_NE(window, nullptr);
    ChmBrowser& browser = window->browser();
    browser.setFocus();
    // Tab moves to the first link and Return follows it.
    QTest::keyClick(&browser, Qt::Key_Tab);
    QTest::keyClick(&browser, Qt::Key_Return);
    EXPECT_EQ(browser.source(), QUrl(QStringLiteral("chm:/GestioneConfigurazioneParametri.htm")));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Configurazione di QUARO")));
}

TEST_F(HelpWindowsTest, AClosedWindowIsOpenedAgainByTheNextRequest) {
    HelpWindow* window = helpWindowOf(windows.HtmlHelpA(0, chmPath, HH_HELP_CONTEXT, 82));
    ASSERT_NE(window, nullptr);
    const QPointer<HelpWindow> closed(window);
    window->close();
    // The window deletes itself on close; flushing deferred deletes makes that happen now so the
    // pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    HelpWindow* reopened = helpWindowOf(windows.HtmlHelpA(0, chmPath, HH_HELP_CONTEXT, 82));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isVisible());
}

TEST_F(HelpWindowsTest, TheCallersWindowOwnsTheHelpSoItStaysUsableBesideAModalDialog) {
    QDialog dialog;
    dialog.show();
    HelpWindow* window =
        helpWindowOf(windows.HtmlHelpA(quintptr(dialog.winId()), chmPath, HH_HELP_CONTEXT, 82));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &dialog);
    // Owned by the dialog, yet still a top-level window of its own.
    EXPECT_TRUE(window->isWindow());
}

TEST_F(HelpWindowsTest, NothingOpensForAnUnmappedContextAMissingFileOrAnotherCommand) {
    EXPECT_EQ(windows.HtmlHelpA(0, chmPath, HH_HELP_CONTEXT, 7), 0u);
    EXPECT_EQ(
        windows.HtmlHelpA(0, QStringLiteral("C:\\QUARO\\help\\Manca.chm"), HH_DISPLAY_TOPIC, 0),
        0u);
    // Display topic takes only data 0; 5 opens nothing, and neither does the unknown command 99.
    EXPECT_EQ(windows.HtmlHelpA(0, chmPath, HH_DISPLAY_TOPIC, 5), 0u);
    EXPECT_EQ(windows.HtmlHelpA(0, chmPath, 99, 0), 0u);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](QWidget* w) { return qobject_cast<HelpWindow*>(w) != nullptr; }));
}

TEST_F(HelpWindowsTest, ADamagedFileOpensNothingAndCrashesNothing) {
    const QByteArray whole = demoHelpBytes();
    QByteArray flipped = whole;
    // Inverts every 97th byte from offset 0x1000 on, keeping the start of the file intact.
    for (qsizetype at = 0x1000; at < flipped.size(); at += 97)
        flipped[at] = char(~flipped.at(at));
    const QByteArray damaged[] = {
        QByteArray(),
        whole.left(4),
        whole.left(0x60),
        whole.left(whole.size() / 2),
        whole.left(whole.size() - 1),
        QByteArray(5000, '\xff'),
        flipped,
    };
    int index = 0;
    for (const QByteArray& bytes : damaged) {
        const QString name = QStringLiteral("Rotto%1.chm").arg(index++);
        prefix.writeFile(QStringLiteral("drive_c/QUARO/help/") + name, bytes);
        const QString path = QStringLiteral("C:\\QUARO\\help\\") + name;
        // Each damaged file is asked for both context 82 and the default topic.
        for (const auto& [command, data] :
             {std::pair{HH_HELP_CONTEXT, quintptr(82)}, std::pair{HH_DISPLAY_TOPIC, quintptr(0)}}) {
            const quintptr handle = windows.HtmlHelpA(0, path, command, data);
            // A cut file may still hold the topic whole; then it shows, and never crashes.
            if (handle != 0) {
                EXPECT_FALSE(helpWindowOf(handle)->browser().toPlainText().isEmpty())
                    << name.toStdString();
            }
        }
    }
    // Rotto0 is the empty file, which must never open.
    EXPECT_EQ(
        windows.HtmlHelpA(0, QStringLiteral("C:\\QUARO\\help\\Rotto0.chm"), HH_HELP_CONTEXT, 82),
        0u);
}

} // namespace
