// Validation and save of frmConfigura: the checks with their messages and focus, the
// entries written to QUARO.INI in both modes, the close check and the mended faults
// (a refused write keeps the dialog open, Yes with invalid input keeps it open).
#include "DialogFixture.h"
#include "platform/WindowsPath.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using kovaconf::platform::toNativePath;
using kovaconf::testing::DialogFixture;
using kovaconf::widgets::MsgBoxResult;
namespace msgbox = kovaconf::widgets::msgbox;

// This is the title expected on every critical message, with its two blanks kept exactly.
const QString caption = QStringLiteral("QUARO  - Configurazione");

// SetUp calls load() with no argument before each test, so every test begins from the demo
// configuration.
class DialogSave : public DialogFixture {
protected:
    void SetUp() override { load(); }

    // Takes a Windows-style path and checks it at its native place through toNativePath.
    bool exists(const QString& windowsPath) const {
        return QFileInfo::exists(toNativePath(windowsPath));
    }

    // takeTopLevelItem detaches the row from the tree, so the delete is what frees it. The indices
    // of the rows after it shift down by one.
    void removeChamber(int index) const {
        delete control<QTreeWidget>("lvwCCIAA")->takeTopLevelItem(index);
    }
};

// Blanks around the e-mail address and the documents path are trimmed before writing, and index 2
// of the mail combo is saved as "Altro". The untouched fields round-trip unchanged, including the
// trailing backslash of DatabaseAnagrafico.
TEST_F(DialogSave, ValidInputIsWrittenAndTheDialogCloses) {
    setText("txtEmail", QStringLiteral("  nuovo@studio.it  "));
    setText("txtDoc", QStringLiteral(" C:\\QUARO\\DOCUMENTI "));
    control<QComboBox>("cmbGestPosta")->setCurrentIndex(2);
    pressOk();
    // The messages shown, if any, are joined into the failure output.
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->state().Modificato);
    EXPECT_FALSE(form->state().connections.cnAna().isOpen());

    const QString licenza = QStringLiteral("Licenza");
    EXPECT_EQ(ini(licenza, QStringLiteral("email")), QStringLiteral("nuovo@studio.it"));
    EXPECT_EQ(ini(licenza, QStringLiteral("GestorePosta")), QStringLiteral("Altro"));
    EXPECT_EQ(ini(licenza, QStringLiteral("UserIdInfoCamere")), QStringLiteral("BFST0427"));
    EXPECT_EQ(ini(QStringLiteral("Pathnames"), QStringLiteral("Documenti")),
              QStringLiteral("C:\\QUARO\\DOCUMENTI"));
    EXPECT_EQ(ini(QStringLiteral("Pathnames"), QStringLiteral("DatabaseAnagrafico")),
              QStringLiteral("C:\\QUARO\\DATI\\"));
    EXPECT_EQ(ini(QStringLiteral("Cameracommercio"), QStringLiteral("sedecameracommercio4")),
              QStringLiteral("AQ"));
    EXPECT_EQ(ini(QStringLiteral("Cameracommercio"), QStringLiteral("modbollo3")),
              QStringLiteral("N"));
    EXPECT_EQ(ini(QStringLiteral("Applicativi"), QStringLiteral("appl2.path")),
              QStringLiteral("\\\\SERVER\\STUDIO\\ANAGRAFICHE"));
    // What the save does not own stays as it was.
    EXPECT_EQ(ini(QStringLiteral("STAMPA"), QStringLiteral("StampantePCL")),
              QStringLiteral("QUARO PCL"));
}

// One press reports all three failures, in this order. The drive of blanks fails because it is
// trimmed, while a denomination of blanks passes, as the next test shows. Focus ends on the field
// of the last message.
TEST_F(DialogSave, ChecksOneTwoAndTenShowTheirMessagesInOrderAndFocusTheDrive) {
    setText("txtDen", QString());
    control<QComboBox>("cmbGestPosta")->setCurrentIndex(-1);
    setText("txtDrive", QStringLiteral("   "));
    const QByteArray before = iniBytes();
    pressOk();
    EXPECT_EQ(prompt.messages(),
              (QStringList{QStringLiteral("Inserire Cognome e Nome o Denominazione"),
                           QStringLiteral("Inserire i parametri di configurazione relativi al "
                                          "Gestore posta elettronica"),
                           QStringLiteral("Inserire il drive per la trasmissione telematica del "
                                          "bilancio")}));
    for (const auto& record : prompt.records()) {
        EXPECT_EQ(record.title, caption);
        EXPECT_EQ(record.style, msgbox::vbCritical);
    }
    EXPECT_EQ(form->focusWidget(), control("txtDrive"));
    // The connection stays open because the dialog is still in use.
    EXPECT_EQ(form->state().connections.cnCom().isOpen(), true);
    EXPECT_TRUE(form->isVisible());
    // A refused validation writes nothing to the INI file.
    EXPECT_EQ(iniBytes(), before);
}

// The blanks pass the emptiness check, but the value is saved trimmed, as an empty string.
TEST_F(DialogSave, DenominationOfBlanksPassesAndIsSavedEmpty) {
    setText("txtDen", QStringLiteral("   "));
    pressOk();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ini(QStringLiteral("Licenza"), QStringLiteral("denominazione")), QStringLiteral(""));
}

// With every chamber row removed, only the chambers message is shown.
TEST_F(DialogSave, NoChambersRefusesTheSave) {
    control<QTreeWidget>("lvwCCIAA")->clear();
    pressOk();
    EXPECT_EQ(prompt.messages(),
              QStringList{QStringLiteral("Inserire i parametri di configurazione relativi alle "
                                         "Camere di Commercio destinatarie delle pratiche.")});
    EXPECT_TRUE(form->isVisible());
}

// Each case changes one field, clears the recorded prompts, presses Ok, expects exactly that one
// message and then restores the field, so the next case starts from valid input. drive_c/VUOTA in
// the prefix is the C:\VUOTA of the cases.
TEST_F(DialogSave, DatabaseAndDirectoryChecksNameWhatIsMissing) {
    const QString noDirectory = QStringLiteral("C:\\NONESISTE");
    const QString emptyDirectory = QStringLiteral("C:\\VUOTA");
    prefix.makeDirectory(QStringLiteral("drive_c/VUOTA"));
    const struct {
        const char* field;
        QString value;
        QString message;
    } cases[] = {
        {"txtDbAna", noDirectory, QStringLiteral("Directory C:\\NONESISTE non trovata")},
        {"txtDbAna", emptyDirectory,
         QStringLiteral("Il database anagrafico AnaTelBil non è presente sotto questa directory")},
        {"txtDbCom", QStringLiteral(" C:\\NONESISTE "),
         QStringLiteral("Directory C:\\NONESISTE non trovata")},
        {"txtDbCom", emptyDirectory,
         QStringLiteral("Il Database Comune FEDRALKP non è presente sotto questa directory")},
        {"txtDbPra", QString(), QStringLiteral("Directory  non trovata")},
        {"txtDbPra", emptyDirectory,
         QStringLiteral("Il database Pratiche Prabil non è presente sotto questa directory")},
        {"txtDoc", noDirectory, QStringLiteral("Directory C:\\NONESISTE non trovata")},
        {"txttelemaco", noDirectory, QStringLiteral("Directory C:\\NONESISTE non trovata")},
    };
    for (const auto& c : cases) {
        const QString original = text(c.field);
        setText(c.field, c.value);
        prompt.clear();
        pressOk();
        EXPECT_EQ(prompt.messages(), QStringList{c.message}) << c.field;
        EXPECT_TRUE(form->isVisible()) << c.field;
        setText(c.field, original);
    }
}

// A missing archive folder is created together with its missing parent, and then saved.
TEST_F(DialogSave, ArchiveDirectoryIsCreatedWithItsParents) {
    setText("txtPra", QStringLiteral("C:\\ARCH\\2011"));
    pressOk();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_TRUE(QFileInfo(toNativePath(QStringLiteral("C:\\ARCH\\2011"))).isDir());
    EXPECT_EQ(ini(QStringLiteral("Pathnames"), QStringLiteral("Archiviazionepratiche")),
              QStringLiteral("C:\\ARCH\\2011"));
    EXPECT_FALSE(form->isVisible());
}

// The path is trimmed before the folder is made, so NUOVO must contain exactly "2011" and no name
// with blanks around it.
TEST_F(DialogSave, ArchiveDirectoryIsCreatedAsTheFileNamesIt) {
    setText("txtPra", QStringLiteral(" C:\\QUARO\\NUOVO\\2011 "));
    pressOk();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(ini(QStringLiteral("Pathnames"), QStringLiteral("Archiviazionepratiche")),
              QStringLiteral("C:\\QUARO\\NUOVO\\2011"));
    EXPECT_EQ(QDir(toNativePath(QStringLiteral("C:\\QUARO\\NUOVO")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("2011")});
}

// A plain file named FILE stands where a folder is needed, so SUB cannot be created. The error
// names the path, the dialog stays open and the INI file is not written.
TEST_F(DialogSave, ArchiveDirectoryThatCannotBeCreatedStopsTheSave) {
    prefix.writeFile(QStringLiteral("drive_c/QUARO/FILE"), "x");
    setText("txtPra", QStringLiteral("C:\\QUARO\\FILE\\SUB"));
    const QByteArray before = iniBytes();
    pressOk();
    EXPECT_EQ(prompt.messages(),
              QStringList{QStringLiteral("Impossibile creare la directory C:\\QUARO\\FILE\\SUB")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(iniBytes(), before);
}

// Index 3 (AQ) goes first, because removing index 1 (MI) first would move AQ to index 2. The
// remaining PD and FC are renumbered 1 and 2, and FC's mode N and empty authorization move with it
// to entry 2.
TEST_F(DialogSave, RemovingTheSecondOfThreeChambersLeavesExactlyTwo) {
    removeChamber(3);
    removeChamber(1);
    pressOk();
    const QString section = QStringLiteral("cameracommercio");
    EXPECT_EQ(ini(section, QStringLiteral("sedecameracommercio1")), QStringLiteral("PD"));
    EXPECT_EQ(ini(section, QStringLiteral("sedecameracommercio2")), QStringLiteral("FC"));
    EXPECT_EQ(ini(section, QStringLiteral("modbollo2")), QStringLiteral("N"));
    EXPECT_EQ(ini(section, QStringLiteral("estremiautorizzazione2")), QStringLiteral(""));
    // The stale entries 3 and 4 are checked with isNull, while estremiautorizzazione2 is expected
    // as an empty string.
    EXPECT_TRUE(ini(section, QStringLiteral("sedecameracommercio3")).isNull());
    EXPECT_TRUE(ini(section, QStringLiteral("modbollo3")).isNull());
    EXPECT_TRUE(ini(section, QStringLiteral("estremiautorizzazione4")).isNull());
}

// A refused write is reported with its reason and loses nothing: the dialog stays open
// with its changes, and the same dialog saves once the file can be written.
TEST_F(DialogSave, RefusedWriteKeepsTheDialogOpenAndTheChanges) {
    // QUARO.INI made a link to a file of /proc, where no file can be created: every write
    // is refused, whatever the rights of the user running the test.
    const QString refusing = QStringLiteral("/proc/version");
    // The test needs a file of /proc; without one it is skipped.
    if (!QFileInfo(refusing).isFile())
        GTEST_SKIP() << "no /proc file system";
    // The real INI is moved aside, and a link to the refusing file is placed at its path.
    const QString original = prefix.path(QStringLiteral("saved-QUARO.INI"));
    ASSERT_TRUE(QFile::rename(iniPath(), original));
    ASSERT_TRUE(QFile::link(refusing, iniPath()));
    // The saved copy is read now so the file can be compared after it is put back.
    const QByteArray before = [&] {
        QFile file(original);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    type("txtEmail", QStringLiteral("nuovo@studio.it"));
    pressOk();
    ASSERT_EQ(prompt.records().size(), 1U);
    EXPECT_TRUE(prompt.records().front().text.startsWith(
        QStringLiteral("Impossibile salvare la configurazione in QUARO.INI\n")));
    // The message is longer than its first line, so the reason follows the newline.
    EXPECT_GT(prompt.records().front().text.size(),
              QStringLiteral("Impossibile salvare la configurazione in QUARO.INI\n").size());
    EXPECT_EQ(prompt.records().front().style, msgbox::vbCritical);
    EXPECT_EQ(prompt.records().front().title, caption);
    EXPECT_TRUE(form->isVisible());
    // The change flag and the connection survive the failed save, so the same dialog can try
    // again.
    EXPECT_TRUE(form->state().Modificato);
    EXPECT_TRUE(form->state().connections.cnCom().isOpen());
    EXPECT_EQ(text("txtEmail"), QStringLiteral("nuovo@studio.it"));

    // The link is removed and the original is moved back, unchanged. The second Ok on the same
    // form then saves the typed e-mail and keeps the other entries.
    ASSERT_TRUE(QFile::remove(iniPath()));
    ASSERT_TRUE(QFile::rename(original, iniPath()));
    EXPECT_EQ(iniBytes(), before);
    prompt.clear();
    pressOk();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ini(QStringLiteral("Licenza"), QStringLiteral("email")),
              QStringLiteral("nuovo@studio.it"));
    EXPECT_EQ(ini(QStringLiteral("Licenza"), QStringLiteral("denominazione")),
              QStringLiteral("Studio Associato Bianchi & Ferrè"));
}

// The owner's write permission is given back right after the press, before any ASSERT can end the
// test, so the file is writable again for what follows.
TEST_F(DialogSave, ReadOnlyIniKeepsTheDialogOpenAndTheFileUnchanged) {
    const QByteArray before = iniBytes();
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    type("txtEmail", QStringLiteral("nuovo@studio.it"));
    pressOk();
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(
        QStringLiteral("Impossibile salvare la configurazione in QUARO.INI")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->state().Modificato);
    EXPECT_EQ(iniBytes(), before);
}

// The form built in SetUp is destroyed before the TuttoModelli load. The three databases go to the
// TUTTOMODELLI section, the Pathnames ones keep their normal values, and Documenti is still
// written under Pathnames.
TEST_F(DialogSave, TuttoModelliSavesTheDatabasesToTheirOwnSection) {
    form.reset();
    load(true);
    setText("txtDbCom", QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\TABELLE"));
    pressOk();
    EXPECT_TRUE(prompt.messages().isEmpty());
    const QString tm = QStringLiteral("TUTTOMODELLI");
    const QString pathnames = QStringLiteral("Pathnames");
    EXPECT_EQ(ini(tm, QStringLiteral("DatabaseComuni")),
              QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\TABELLE"));
    EXPECT_EQ(ini(tm, QStringLiteral("DatabaseAnagrafico")),
              QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\DATI"));
    EXPECT_EQ(ini(pathnames, QStringLiteral("DatabaseComuni")),
              QStringLiteral("C:\\QUARO\\TABELLE"));
    EXPECT_EQ(ini(pathnames, QStringLiteral("DatabaseAnagrafico")),
              QStringLiteral("C:\\QUARO\\DATI\\"));
    EXPECT_EQ(ini(pathnames, QStringLiteral("Documenti")), QStringLiteral("C:\\QUARO\\DOCUMENTI"));
}

// Uses the same SetUp as DialogSave, grouped apart for the checks made on closing.
class CloseCheck : public DialogSave {};

// Keys that insert no character do not mark a change, and neither does typing on the Tabelle page
// (index 3). A single character typed on page 0 does.
TEST_F(CloseCheck, TypingACharacterOutsideTheTablesPageMarksTheChange) {
    auto* email = control<QLineEdit>("txtEmail");
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Left})
        QTest::keyClick(email, key);
    EXPECT_FALSE(form->state().Modificato);

    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    QTest::keyClicks(control("DataGridCom"), QStringLiteral("ROMA"));
    EXPECT_FALSE(form->state().Modificato);

    control<QTabWidget>("SSTab1")->setCurrentIndex(0);
    QTest::keyClicks(email, QStringLiteral("x"));
    EXPECT_TRUE(form->state().Modificato);
}

// An editor may create its fields while the dialog is open; they are watched as well.
TEST_F(CloseCheck, FieldsCreatedAfterTheLoadAreWatchedToo) {
    // These fields are parented to the tables frame and the licence frame only after the load has
    // run.
    auto* onTablesPage = new QLineEdit(control("Framcom"));
    auto* onLicencePage = new QLineEdit(control("Frame1"));
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    QTest::keyClicks(onTablesPage, QStringLiteral("ROMA"));
    EXPECT_FALSE(form->state().Modificato);

    control<QTabWidget>("SSTab1")->setCurrentIndex(0);
    QTest::keyClicks(onLicencePage, QStringLiteral("x"));
    EXPECT_TRUE(form->state().Modificato);
}

// With no change, no question is asked and the dialog closes, closing the connection.
TEST_F(CloseCheck, WithoutChangesAnnullaClosesAtOnce) {
    pressAnnulla();
    EXPECT_TRUE(prompt.records().empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->state().connections.cnCom().isOpen());
}

// The answer is set before the press. A single Yes/No question appears, and No closes the dialog
// without touching the INI file.
TEST_F(CloseCheck, NoClosesWithoutWriting) {
    const QByteArray before = iniBytes();
    type("txtEmail", QStringLiteral("altro@studio.it"));
    prompt.answer(MsgBoxResult::No);
    pressAnnulla();
    ASSERT_EQ(prompt.records().size(), 1U);
    EXPECT_EQ(prompt.records().front().text,
              QStringLiteral("Sono state effettuate modifiche.Procedere con la memorizzazione ?"));
    EXPECT_EQ(prompt.records().front().title, QStringLiteral("Informazione"));
    EXPECT_EQ(prompt.records().front().style, msgbox::vbYesNo);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(iniBytes(), before);
}

// close() goes through the same check as Annulla. The one message recorded is the question itself,
// and Yes saves.
TEST_F(CloseCheck, YesSavesValidInputAndCloses) {
    type("txtEmail", QStringLiteral("altro@studio.it"));
    prompt.answer(MsgBoxResult::Yes);
    form->close();
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->state().Modificato);
    EXPECT_EQ(ini(QStringLiteral("Licenza"), QStringLiteral("email")),
              QStringLiteral("altro@studio.it"));
}

// Yes runs the validation: the empty drive fails it, so the dialog stays open with its change flag
// and its connection.
TEST_F(CloseCheck, YesWithInvalidInputKeepsTheDialogOpenUnlessTheHostForcesTheClose) {
    const QByteArray before = iniBytes();
    setText("txtDrive", QString());
    type("txtEmail", QStringLiteral("altro@studio.it"));
    prompt.answer(MsgBoxResult::Yes);
    pressAnnulla();
    EXPECT_EQ(prompt.messages().last(),
              QStringLiteral("Inserire il drive per la trasmissione telematica del bilancio"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->state().Modificato);
    EXPECT_TRUE(form->state().connections.cnCom().isOpen());

    prompt.clear();
    prompt.answer(MsgBoxResult::Yes);
    // chiudiForzato closes the dialog even with the invalid input, closes the connection and
    // writes nothing.
    form->chiudiForzato();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->state().connections.cnCom().isOpen());
    EXPECT_EQ(iniBytes(), before);
}

} // namespace
