// LeggeFileIni: the whole-file loader of QUARO.INI, its required entries, defaults, the
// repair of the transmission folder and the numbered enumerations.
#include "Blanks.h"
#include "DirectoryChain.h"
#include "FilingService.h"
#include "clsElabFileIni.h"
#include "platform/FactsScope.h"

#include <array>
#include <vector>

namespace kovaconf::config {

namespace {

const QString pathnames = QStringLiteral("Pathnames");
constexpr int lastEnumerated = 100;

} // namespace

// One numbered key of an enumeration: prefix + number + suffix, and the table it fills.
struct clsElabFileIni::EnumeratedKey {
    QString prefix;
    QString suffix;
    IndexedTable clsElabFileIni::*table;
};

// A numbered enumeration: the first key is the name whose absence ends it.
struct clsElabFileIni::Enumeration {
    QString section;
    std::vector<EnumeratedKey> keys;
};

// A missing required entry fails the load, but the entries after it are read all the same:
// the dialog shows and saves them, and a save must not remove or blank what it never read.
// One operation: the machine's facts and the synchronisation's files are looked at once for
// the whole load, while every read still checks QUARO.INI itself.
bool clsElabFileIni::LeggeFileIni() {
    const platform::FactsScope operation;
    SincronizzaIni();
    clearIndexedTables();
    m_missingEntries.clear();
    loadRequiredPaths();
    loadTransmissionFolder();
    readRequired(pathnames, QStringLiteral("DriveTrasmissioneTelematica"), m_TelDrive,
                 WhenMissing::Clear);
    loadPrinterAndLicence();
    loadChambers();
    loadPaymentAndWizard();
    loadInstalledVersion();
    loadComponentsAndApplications();
    loadSignatureAndExport();
    if (!m_missingEntries.isEmpty())
        return false;
    m_ErrDataReport = m_Homedir + QStringLiteral("\\ERRDATA.TXT");
    return true;
}

void clsElabFileIni::loadPrinterAndLicence() {
    readShown(QStringLiteral("STAMPA"), QStringLiteral("StampantePCL"), m_StampanteV);

    const QString tuttoModelli = QStringLiteral("TUTTOMODELLI");
    readShown(tuttoModelli, QStringLiteral("DatabaseAnagrafico"), m_TMDatabaseDirAna);
    readShown(tuttoModelli, QStringLiteral("DatabaseComuni"), m_TMDatabaseDirFDR);
    readShown(tuttoModelli, QStringLiteral("DatabasePratiche"), m_TMDatabaseDirPrt);
    const QString licenza = QStringLiteral("Licenza");
    readShown(licenza, QStringLiteral("Denominazione"), m_LicDenom);
    readShown(licenza, QStringLiteral("Email"), m_LicEmail);
    loadFilingServiceAddresses();
    readShown(licenza, QStringLiteral("gestoreposta"), m_GestorePosta);
    readShown(licenza, QStringLiteral("UserIdInfoCamere"), m_UserId);
}

void clsElabFileIni::loadChambers() {
    loadEnumeration(
        {QStringLiteral("cameracommercio"),
         {{QStringLiteral("SedecameraCommercio"), {}, &clsElabFileIni::m_GestioneCCSede},
          {QStringLiteral("Modbollo"), {}, &clsElabFileIni::m_GestioneCCBollo},
          {QStringLiteral("EstremiAutorizzazione"), {}, &clsElabFileIni::m_GestioneCCEstremi}}});
}

void clsElabFileIni::loadPaymentAndWizard() {
    readOptional(QStringLiteral("Pagamento"), QStringLiteral("CodPagamento"), m_GestionePagamento);
    const QString wizard = QStringLiteral("Wizard");
    readOptional(wizard, QStringLiteral("DialogoPresentazione"), m_Visualizza_first);
    readOptional(wizard, QStringLiteral("DialogoImportazione"), m_Visualizza_Dimport);
}

void clsElabFileIni::loadInstalledVersion() {
    const QString quaro = QStringLiteral("QUARO");
    readRequired(quaro, QStringLiteral("Versione"), m_KovaVer, WhenMissing::Keep);
    readOptional(quaro, QStringLiteral("Tipoinstallazione"), m_TipoInst);
    readRequired(quaro, QStringLiteral("Aggiornamento"), m_KovaUpdate, WhenMissing::Keep);
}

void clsElabFileIni::loadComponentsAndApplications() {
    const QString componente = QStringLiteral("Componente");
    loadEnumeration({QStringLiteral("Componenti"),
                     {{componente, QStringLiteral(".Name"), &clsElabFileIni::m_CompName},
                      {componente, QStringLiteral(".Location"), &clsElabFileIni::m_CompLoc},
                      {componente, QStringLiteral(".Version"), &clsElabFileIni::m_CompVer}}});
    const QString appl = QStringLiteral("Appl");
    loadEnumeration({QStringLiteral("Applicativi"),
                     {{appl, QStringLiteral(".Name"), &clsElabFileIni::m_AppName},
                      {appl, QStringLiteral(".Location"), &clsElabFileIni::m_AppLoc},
                      {appl, QStringLiteral(".Path"), &clsElabFileIni::m_AppPath},
                      {appl, QStringLiteral(".Method"), &clsElabFileIni::m_AppMethod}}});
}

void clsElabFileIni::loadSignatureAndExport() {
    readShown(QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"), m_ProgFirma);
    m_ProgFirma = m_ProgFirma.toUpper();
    readOptional(QStringLiteral("Export"), QStringLiteral("FlagParcellazione"),
                 m_FlagParcellazione);
}

void clsElabFileIni::clearIndexedTables() {
    for (IndexedTable* table :
         {&m_GestioneCCSede, &m_GestioneCCBollo, &m_GestioneCCEstremi, &m_CompName, &m_CompLoc,
          &m_CompVer, &m_AppName, &m_AppLoc, &m_AppPath, &m_AppMethod})
        table->clear();
}

bool clsElabFileIni::readEntry(const QString& section, const QString& key, QString& value) {
    QString read;
    if (LeggeEntryIni(section, key, read) == 0)
        return false;
    value = read;
    return true;
}

void clsElabFileIni::readOptional(const QString& section, const QString& key, QString& property) {
    readEntry(section, key, property);
}

void clsElabFileIni::readShown(const QString& section, const QString& key, QString& property) {
    LeggeEntryIni(section, key, property);
}

void clsElabFileIni::readRequired(const QString& section, const QString& key, QString& property,
                                  WhenMissing whenMissing) {
    if (readEntry(section, key, property))
        return;
    m_missingEntries.append({section, key});
    if (whenMissing == WhenMissing::Clear)
        property = QStringLiteral("");
}

void clsElabFileIni::loadRequiredPaths() {
    struct RequiredPath {
        const char16_t* key;
        QString clsElabFileIni::*property;
        WhenMissing whenMissing;
    };
    // Home and tables folders are not shown by the dialog: a missing one keeps its value.
    static constexpr std::array<RequiredPath, 8> required{{
        {u"Homedir", &clsElabFileIni::m_Homedir, WhenMissing::Keep},
        {u"DatabaseAnagrafico", &clsElabFileIni::m_DatabaseDirAna, WhenMissing::Clear},
        {u"DatabaseComuni", &clsElabFileIni::m_DatabaseDirFDR, WhenMissing::Clear},
        {u"DatabasePratiche", &clsElabFileIni::m_DatabaseDirPrt, WhenMissing::Clear},
        {u"Tabelle", &clsElabFileIni::m_DatabaseDirTab, WhenMissing::Keep},
        {u"Documenti", &clsElabFileIni::m_DocDir, WhenMissing::Clear},
        {u"Programmi", &clsElabFileIni::m_PrgDir, WhenMissing::Clear},
        {u"ArchiviazionePratiche", &clsElabFileIni::m_ArchDir, WhenMissing::Clear},
    }};
    for (const RequiredPath& entry : required)
        readRequired(pathnames, QString::fromUtf16(entry.key), this->*entry.property,
                     entry.whenMissing);
}

// Only a folder that can neither be found nor created is replaced by the default: a network
// share's folder cannot be created level by level, yet it may well exist.
void clsElabFileIni::loadTransmissionFolder() {
    const QString key = QStringLiteral("TrasmissioneTelematica");
    readShown(pathnames, key, m_TelDir);
    const QString defaultFolder = m_Homedir + QStringLiteral("\\PRTELE\\DATI");
    if (trimBlanks(m_TelDir).isEmpty())
        m_TelDir = defaultFolder;
    // Without the home folder there is no default of this installation to fall back on:
    // nothing is created and nothing is written back.
    const bool homeMissing =
        !m_missingEntries.isEmpty() && m_missingEntries.first().key == QStringLiteral("Homedir");
    if (homeMissing || EsisteDir(m_TelDir)) {
        removeTrailingBackslash(m_TelDir);
        return;
    }
    if (CreaCartelle(m_TelDir))
        return;
    m_TelDir = defaultFolder;
    CreaCartelle(m_TelDir);
    ScriveEntryIni(pathnames, key, m_TelDir);
}

void clsElabFileIni::loadFilingServiceAddresses() {
    const QString licenza = QStringLiteral("Licenza");
    readShown(licenza, QStringLiteral("sitoInvio"), m_SitoInvio);
    if (trimBlanks(m_SitoInvio).toLower() == filingService::legacyAddress())
        m_SitoInvio = filingService::address();
    if (!readEntry(licenza, QStringLiteral("sitoPdfa"), m_Sitopdfa))
        m_Sitopdfa = filingService::pdfaPage();
}

void clsElabFileIni::loadEnumeration(const Enumeration& enumeration) {
    for (int i = 1; i <= lastEnumerated; ++i) {
        const QString number = QString::number(i);
        bool first = true;
        for (const EnumeratedKey& key : enumeration.keys) {
            QString value;
            const bool present =
                LeggeEntryIni(enumeration.section, key.prefix + number + key.suffix, value) != 0;
            if (first && !present)
                return;
            first = false;
            (this->*key.table).set(i, value);
        }
    }
}

} // namespace kovaconf::config
