// The handlers of the "Installazione" page and of the import page's directory button:
// the directory and program pickers, the check on leaving the folder of the telematic
// filings, and the printer button around the printer wizard.
#include "PageFixture.h"
#include "dialog/pages/ImportPage.h"
#include "dialog/pages/InstallationPage.h"
#include "platform/PrefixSettings.h"
#include "wizard/hlpWizard2.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

using kovaconf::dialog::ImportPage;
using kovaconf::dialog::InstallationPage;
using kovaconf::platform::PrefixSettings;
using kovaconf::testing::PageFixture;
using kovaconf::testing::PromptRecord;
using kovaconf::widgets::MsgBoxResult;

// Used as it stands and in upper case, to show that reselection by name is case-sensitive.
const QString pcl5e = QStringLiteral("HP LaserJet 4000 Series PCL 5e");

class InstallationHandlers : public PageFixture {
protected:
    InstallationHandlers()
        : page(makePage<InstallationPage>()) {
        page->load(model());
    }

    void click(const char* button) const { control<QToolButton>(*page, button)->click(); }
    QLineEdit* field(const char* name) const { return control<QLineEdit>(*page, name); }

    // Puts the focus in txttelemaco, holding `folder`, of the active page.
    QLineEdit* focusTelematicFolder(const QString& folder) const {
        // The page must be the active window for Tab to move the focus, so that the check on
        // leaving txttelemaco runs.
        QApplication::setActiveWindow(page.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        QLineEdit* telemaco = field("txttelemaco");
        telemaco->setText(folder);
        telemaco->setFocus();
        return telemaco;
    }

    // Acts on the printer wizard once the page shows it modally.
    static void whenWizardShows(const std::function<void(QWidget*)>& act) {
        // The button's click blocks inside the wizard's modal loop, so the action is scheduled
        // beforehand. Every 10 ms a new timer checks whether the active modal widget is the
        // wizard, and acts only once it is.
        QTimer::singleShot(10, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<kovaconf::wizard::hlpWizard2*>(modal) == nullptr)
                return whenWizardShows(act);
            act(modal);
        });
    }

    static void press(QWidget* wizard, const char* button) {
        // Finds the wizard's button by object name and clicks it, which ends the modal loop.
        wizard->findChild<QPushButton*>(QString::fromUtf8(button))->click();
    }

    void setPrinters(const QStringList& printers) const {
        // Writes the printer list into the prefix settings as the names the page reads back.
        ASSERT_TRUE(PrefixSettings::setValue(QStringLiteral("printers/names"), printers));
    }

    // The desktop's printer set-up program: leaves `printers` installed.
    void setSetUpProgramInstalling(const QStringList& printers) const {
        const QString script = prefix.path(QStringLiteral("tools/add-printer.sh"));
        // The script uses sed to replace the names= line of the settings file with the given
        // printers joined by ", ". Running it from the wizard therefore leaves exactly that list
        // installed.
        prefix.writeFile(QStringLiteral("tools/add-printer.sh"),
                         QStringLiteral("#!/bin/sh\nsed -i 's/^names=.*/names=%1/' '%2'\n")
                             .arg(printers.join(QStringLiteral(", ")), PrefixSettings::filePath())
                             .toUtf8());
        // The owner must be able to execute the script for the wizard to run it as the set-up
        // command.
        QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(PrefixSettings::setValue(QStringLiteral("printers/addPrinterCommand"), script));
    }

    QStringList printerItems() const {
        const auto* combo = control<QComboBox>(*page, "cmbstampapcl");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return items;
    }

    std::unique_ptr<InstallationPage> page;
};

TEST_F(InstallationHandlers, DirectoryButtonsFillTheirFieldsAsReturnedAndMarkNothing) {
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdDirAna", "txtDbAna"},    {"cmdDirCom", "txtDbCom"}, {"cmdDirPra", "txtDbPra"},
        {"cmdDirDoc", "txtDoc"},      {"cmdDirPro", "txtPro"},   {"cmdDirArc", "txtPra"},
        {"cmdTeldir", "txttelemaco"},
    };
    // Each button is clicked three times: once with a choice, once with blanks, once with nothing.
    // That gives 7 × 3 = 21 directory prompts. The chosen text keeps its surrounding spaces, so
    // the field is not trimmed.
    for (const auto& [button, name] : buttons) {
        const QString chosen = QStringLiteral(" C:\\Scelta\\%1 ").arg(QString::fromUtf8(name));
        prompt.answerText(chosen);
        click(button);
        EXPECT_EQ(field(name)->text(), chosen) << button;
        // A picker that returns blanks, or nothing, leaves the field as it was.
        prompt.answerText(QStringLiteral("   ")).answerText(QString());
        click(button);
        click(button);
        EXPECT_EQ(field(name)->text(), chosen) << button;
    }
    EXPECT_EQ(prompt.records().size(), 21U);
    for (const PromptRecord& record : prompt.records())
        EXPECT_EQ(record.kind, PromptRecord::Kind::Directory);
    EXPECT_FALSE(state.Modificato);
}

TEST_F(InstallationHandlers, SignatureProgramButtonKeepsTheLastChoiceOfTheDialog) {
    // A cancelled dialog with no earlier choice leaves the loaded program.
    const QString loaded = field("txtfirmadig")->text();
    prompt.answerText(QString());
    click("cmdprgdig");
    EXPECT_EQ(field("txtfirmadig")->text(), loaded);

    prompt.answerText(QStringLiteral("C:\\Programmi\\Firma\\FIRMA.EXE"));
    click("cmdprgdig");
    EXPECT_EQ(field("txtfirmadig")->text(), QStringLiteral("C:\\Programmi\\Firma\\FIRMA.EXE"));

    // Cancelling after a choice puts that choice back, over what was typed since.
    field("txtfirmadig")->setText(QStringLiteral("C:\\ALTRO.EXE"));
    prompt.answerText(QString());
    click("cmdprgdig");
    EXPECT_EQ(field("txtfirmadig")->text(), QStringLiteral("C:\\Programmi\\Firma\\FIRMA.EXE"));

    // All three clicks open the same file dialog, with the same title and filter string.
    ASSERT_EQ(prompt.records().size(), 3U);
    for (const PromptRecord& record : prompt.records()) {
        EXPECT_EQ(record.kind, PromptRecord::Kind::OpenFile);
        EXPECT_EQ(record.title, QStringLiteral("Selezione Programma Firma digitale"));
        EXPECT_EQ(record.text, QStringLiteral("Eseguibili (*.exe) | *.exe| Tutti (*.*)|*.*"));
    }
    EXPECT_FALSE(state.Modificato);
}

TEST_F(InstallationHandlers, LeavingAMissingTelematicFolderAsksNoKeepsTheFocusYesCreatesIt) {
    const QString folder = QStringLiteral("C:\\QUARO\\NUOVA\\TELEMATICO");
    QLineEdit* telemaco = focusTelematicFolder(folder);
    // Answering No keeps the focus in the field. The style value 4 is the Yes/No question style.
    prompt.answer(MsgBoxResult::No);
    QTest::keyClick(telemaco, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.records().size(), 1U);
    const PromptRecord& question = prompt.records().front();
    EXPECT_EQ(question.text, QStringLiteral("Directory inesistente.Si desidera generarla ?"));
    EXPECT_EQ(question.title, QStringLiteral("Informazione"));
    EXPECT_EQ(question.style, 4);
    EXPECT_EQ(QApplication::focusWidget(), telemaco);

    // Each further attempt asks again; Yes creates the folder and its parents.
    prompt.answer(MsgBoxResult::Yes);
    QTest::keyClick(telemaco, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_NE(QApplication::focusWidget(), telemaco);
    EXPECT_TRUE(QFileInfo(prefix.path(QStringLiteral("drive_c/QUARO/NUOVA/TELEMATICO"))).isDir());
    EXPECT_EQ(telemaco->text(), folder);
    EXPECT_FALSE(state.Modificato);
}

TEST_F(InstallationHandlers, BlankOrExistingTelematicFolderIsAcceptedWithoutAQuestion) {
    // Blanks, a lower-case spelling of an existing folder, and a trailing backslash are each
    // accepted without a question.
    for (const QString& folder :
         {QStringLiteral("   "), QStringLiteral("c:\\quaro"), QStringLiteral("C:\\QUARO\\")}) {
        QLineEdit* telemaco = focusTelematicFolder(folder);
        QTest::keyClick(telemaco, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), telemaco) << folder.toStdString();
    }
    EXPECT_TRUE(prompt.records().empty());
}

TEST_F(InstallationHandlers, FolderThatCannotBeCreatedIsReportedAndKeepsTheFocus) {
    // A plain file named FILE stands where a parent folder is needed, so creation must fail.
    prefix.writeFile(QStringLiteral("drive_c/QUARO/FILE"), "non una cartella");
    const QString folder = QStringLiteral("C:\\QUARO\\FILE\\TELE");
    QLineEdit* telemaco = focusTelematicFolder(folder);
    prompt.answer(MsgBoxResult::Yes);
    QTest::keyClick(telemaco, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.records().size(), 2U);
    const PromptRecord& report = prompt.records().back();
    // The report starts with the requested folder and also names the blocking path. Style 16 is
    // the critical icon, and the blocking file keeps its contents.
    EXPECT_TRUE(
        report.text.startsWith(QStringLiteral("Impossibile creare la directory ") + folder));
    EXPECT_TRUE(report.text.contains(QStringLiteral("C:\\QUARO\\FILE")));
    EXPECT_EQ(report.title, QStringLiteral("QUARO  - Configurazione"));
    EXPECT_EQ(report.style, 16);
    EXPECT_EQ(QApplication::focusWidget(), telemaco);
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/QUARO/FILE")), "non una cartella");
}

TEST_F(InstallationHandlers, PrinterButtonRefillsTheListAfterTheWizardAndReselectsByName) {
    setPrinters({QStringLiteral("Alfa"), pcl5e});
    auto* printers = control<QComboBox>(*page, "cmbstampapcl");
    // The load does not fill the printer list; only the button does.
    EXPECT_EQ(printers->count(), 0);

    // Annulla: nothing was selected, nothing is.
    whenWizardShows([](QWidget* wizard) { press(wizard, "Command3"); });
    click("cmdPrinter");
    EXPECT_EQ(printerItems(), (QStringList{QStringLiteral("Alfa"), pcl5e}));
    EXPECT_EQ(printers->currentIndex(), -1);

    // A printer added in the wizard joins the list; the selection stays on its name.
    printers->setCurrentIndex(1);
    setSetUpProgramInstalling({QStringLiteral("Alfa"), QStringLiteral("Nuova PCL"), pcl5e});
    // Command1 leaves the wizard after the set-up script has added a printer. The selected name
    // pcl5e is found again at its new index.
    whenWizardShows([](QWidget* wizard) { press(wizard, "Command1"); });
    click("cmdPrinter");
    EXPECT_EQ(printerItems(),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Nuova PCL"), pcl5e}));
    EXPECT_EQ(printers->currentText(), pcl5e);

    // A selection whose printer is gone (or differs in case) shows no selection.
    setPrinters({QStringLiteral("Alfa"), pcl5e.toUpper()});
    whenWizardShows([](QWidget* wizard) { press(wizard, "Command3"); });
    click("cmdPrinter");
    // Only the upper-case name is listed now, so matching by exact name finds nothing and the
    // selection is cleared.
    EXPECT_EQ(printers->currentIndex(), -1);
    EXPECT_TRUE(prompt.records().empty());
    EXPECT_FALSE(state.Modificato);
}

TEST_F(PageFixture, ImportDirectoryButtonFillsTxtdir) {
    const auto page = makePage<ImportPage>();
    page->load(model());
    auto* txtdir = control<QLineEdit>(*page, "txtdir");
    // The first answer fills txtdir. The second, a lone blank, leaves it unchanged and marks
    // nothing.
    prompt.answerText(QStringLiteral("C:\\IMPORT\\DATI")).answerText(QStringLiteral(" "));
    control<QToolButton>(*page, "cmdDirImp")->click();
    control<QToolButton>(*page, "cmdDirImp")->click();
    EXPECT_EQ(txtdir->text(), QStringLiteral("C:\\IMPORT\\DATI"));
    EXPECT_FALSE(state.Modificato);
}

} // namespace
