// The dialog opened on a QUARO.INI that lacks a required entry: the user is told which entry
// of which section is missing, and an Ok keeps every entry that the file holds.
#include "DialogFixture.h"
#include "platform/KovaError.h"

#include <QTimer>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kovaconf::testing::DialogFixture;
namespace msgbox = kovaconf::widgets::msgbox;

struct EntryName {
    const char* section;
    const char* key;
};

const EntryName requiredEntries[] = {
    {"Pathnames", "Homedir"},
    {"Pathnames", "DatabaseAnagrafico"},
    {"Pathnames", "DatabaseComuni"},
    {"Pathnames", "DatabasePratiche"},
    {"Pathnames", "Tabelle"},
    {"Pathnames", "Documenti"},
    {"Pathnames", "Programmi"},
    {"Pathnames", "ArchiviazionePratiche"},
    {"Pathnames", "DriveTrasmissioneTelematica"},
    {"QUARO", "Versione"},
    {"QUARO", "Aggiornamento"},
};

// Entries of the demo file that lie after one required entry or another and that the
// dialog's save rewrites: all must survive an Ok after a failed load.
const EntryName keptEntries[] = {
    {"Pathnames", "Homedir"},
    {"Pathnames", "Programmi"},
    {"Pathnames", "Documenti"},
    {"Pathnames", "TrasmissioneTelematica"},
    {"Pathnames", "DriveTrasmissioneTelematica"},
    {"TUTTOMODELLI", "DatabaseAnagrafico"},
    {"Licenza", "Denominazione"},
    {"Licenza", "Email"},
    {"Licenza", "gestoreposta"},
    {"Licenza", "UserIdInfoCamere"},
    {"cameracommercio", "SedecameraCommercio4"},
    {"cameracommercio", "EstremiAutorizzazione1"},
    {"QUARO", "Versione"},
    {"QUARO", "Aggiornamento"},
    {"Componenti", "Componente4.Name"},
    {"Applicativi", "Appl1.Name"},
    {"Applicativi", "Appl2.Path"},
    {"Applicativi", "Appl3.Method"},
    {"Firma", "ProgrammaFirma"},
    {"Export", "FlagParcellazione"},
};

// Printed as section/key, so that the tests keep their names from one build to the next.
void PrintTo(const EntryName& entry, std::ostream* out) {
    *out << entry.section << '/' << entry.key;
}

class FailedLoad
    : public DialogFixture
    , public ::testing::WithParamInterface<EntryName> {};

TEST_P(FailedLoad, OkKeepsEveryEntryTheFileHolds) {
    const QString section = QString::fromUtf8(GetParam().section);
    const QString key = QString::fromUtf8(GetParam().key);
    setIni(section, key, QString());
    std::vector<std::pair<EntryName, QString>> before;
    for (const EntryName& entry : keptEntries)
        before.emplace_back(entry,
                            ini(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key)));
    const QByteArray bytes = iniBytes();

    try {
        load();
    } catch (const kovaconf::KovaError&) {
        // A database folder that is missing stops the load: nothing may have been written.
        EXPECT_EQ(iniBytes(), bytes);
        return;
    }
    pressOk();
    for (const auto& [entry, value] : before) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(ini(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key)), value);
    }
}

// Tests named by the entry ("Pathnames_Homedir"), the same in every build.
INSTANTIATE_TEST_SUITE_P(EachRequiredEntry, FailedLoad, ::testing::ValuesIn(requiredEntries),
                         [](const ::testing::TestParamInfo<EntryName>& entry) {
                             return std::string(entry.param.section) + '_' + entry.param.key;
                         });

class MissingEntriesNotice : public DialogFixture {
protected:
    // Opens the dialog as the control does, and closes it once it is up.
    void openModally() {
        form = std::make_unique<kovaconf::dialog::frmConfigura>();
        QTimer::singleShot(0, form.get(), [this] { form->reject(); });
        form->mostraModale(false);
    }
};

TEST_F(MissingEntriesNotice, OpeningNamesEachMissingEntryWithItsSection) {
    setIni(QStringLiteral("QUARO"), QStringLiteral("Aggiornamento"), QString());
    openModally();
    ASSERT_EQ(prompt.records().size(), 1U);
    EXPECT_EQ(prompt.records().front().text,
              QStringLiteral("Nel file QUARO.INI manca la voce obbligatoria Aggiornamento della "
                             "sezione [QUARO]."));
    EXPECT_EQ(prompt.records().front().style, msgbox::vbInformation);
    EXPECT_EQ(prompt.records().front().title, QStringLiteral("QUARO  - Configurazione"));

    prompt.clear();
    setIni(QStringLiteral("Pathnames"), QStringLiteral("Programmi"), QStringLiteral(""));
    openModally();
    EXPECT_EQ(prompt.messages(),
              QStringList{QStringLiteral("Nel file QUARO.INI mancano le voci obbligatorie:\n"
                                         "Programmi della sezione [Pathnames]\n"
                                         "Aggiornamento della sezione [QUARO]")});
}

TEST_F(MissingEntriesNotice, AWholeFileOpensWithoutNotice) {
    openModally();
    EXPECT_TRUE(prompt.records().empty());
}

} // namespace
