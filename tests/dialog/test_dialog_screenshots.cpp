// Pictures of the dialog on a demo installation: one PNG per page and one of the printer
// wizard, nothing saved.
#include "DialogFixture.h"
#include "dialog/DialogScreenshots.h"
#include "platform/KovaError.h"

#include <QDir>
#include <QImage>

namespace {

using kovaconf::dialog::writeDialogScreenshots;
using kovaconf::testing::DialogFixture;

// Uses only the demo setup of DialogFixture.
class DialogScreenshots : public DialogFixture {};

// Five files are expected in a fixed order: the four pages numbered and named after their tabs,
// then the wizard. Each must load as an image wider than 400 pixels. No message may be shown and
// the INI file must not change.
TEST_F(DialogScreenshots, OnePicturePerPageAndTheWizardAndTheFileUntouched) {
    const QByteArray before = iniBytes();
    const QString directory = prefix.path(QStringLiteral("pictures/normal"));
    const QStringList files = writeDialogScreenshots(false, directory);
    const QStringList expected = {QStringLiteral("frmConfigura-1-Licenza.png"),
                                  QStringLiteral("frmConfigura-2-Installazione.png"),
                                  QStringLiteral("frmConfigura-3-Importazione.png"),
                                  QStringLiteral("frmConfigura-4-Tabelle.png"),
                                  QStringLiteral("hlpWizard2.png")};
    ASSERT_EQ(files.size(), expected.size());
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files.at(i), QDir(directory).filePath(expected.at(i)));
        const QImage image(files.at(i));
        EXPECT_FALSE(image.isNull()) << files.at(i).toStdString();
        EXPECT_GT(image.width(), 400);
    }
    EXPECT_TRUE(prompt.records().empty());
    EXPECT_EQ(iniBytes(), before);
}

// Without the TUTTOMODELLI folder the TuttoModelli load throws, the exception reaches the caller
// and no picture is left behind.
TEST_F(DialogScreenshots, FailingLoadWritesNothing) {
    QDir(prefix.path(QStringLiteral("drive_c/QUARO/TUTTOMODELLI"))).removeRecursively();
    const QString directory = prefix.path(QStringLiteral("pictures/tm"));
    EXPECT_THROW(writeDialogScreenshots(true, directory), kovaconf::KovaError);
    EXPECT_TRUE(QDir(directory).isEmpty());
}

} // namespace
