// LeggeFileIni: the whole-file loader of QUARO.INI, its required entries, defaults, the
// repair of the transmission folder and the numbered enumerations.
#include "Blanks.h"
#include "FilingService.h"
#include "clsElabFileIni.h"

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

bool clsElabFileIni::LeggeFileIni() {
    SincronizzaIni();
    clearIndexedTables();
    if (!loadRequiredPaths())
        return false;
    loadTransmissionFolder();
    if (!readEntry(pathnames, QStringLiteral("DriveTrasmissioneTelematica"), m_TelDrive))
        return false;
    loadPrinterAndLicence();
    loadChambers();
    loadPaymentAndWizard();
    if (!loadInstalledVersion())
        return false;
    loadComponentsAndApplications();
    loadSignatureAndExport();
    m_ErrDataReport = m_Homedir + QStringLiteral("\\ERRDATA.TXT");
    return true;
}

void clsElabFileIni::loadPrinterAndLicence() {
    QString printer;
    readEntry(QStringLiteral("STAMPA"), QStringLiteral("StampantePCL"), printer);
    m_StampanteV = printer;

    const QString tuttoModelli = QStringLiteral("TUTTOMODELLI");
    readOptional(tuttoModelli, QStringLiteral("DatabaseAnagrafico"), m_TMDatabaseDirAna);
    readOptional(tuttoModelli, QStringLiteral("DatabaseComuni"), m_TMDatabaseDirFDR);
    readOptional(tuttoModelli, QStringLiteral("DatabasePratiche"), m_TMDatabaseDirPrt);
    const QString licenza = QStringLiteral("Licenza");
    readOptional(licenza, QStringLiteral("Denominazione"), m_LicDenom);
    readOptional(licenza, QStringLiteral("Email"), m_LicEmail);
    loadFilingServiceAddresses();
    readOptional(licenza, QStringLiteral("gestoreposta"), m_GestorePosta);
    readOptional(licenza, QStringLiteral("UserIdInfoCamere"), m_UserId);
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

bool clsElabFileIni::loadInstalledVersion() {
    const QString quaro = QStringLiteral("QUARO");
    if (!readEntry(quaro, QStringLiteral("Versione"), m_KovaVer))
        return false;
    readOptional(quaro, QStringLiteral("Tipoinstallazione"), m_TipoInst);
    return readEntry(quaro, QStringLiteral("Aggiornamento"), m_KovaUpdate);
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
    QString signatureProgram;
    if (readEntry(QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"), signatureProgram))
        m_ProgFirma = signatureProgram.toUpper();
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

bool clsElabFileIni::loadRequiredPaths() {
    struct RequiredPath {
        const char16_t* key;
        QString clsElabFileIni::*property;
    };
    static constexpr std::array<RequiredPath, 8> required{{
        {u"Homedir", &clsElabFileIni::m_Homedir},
        {u"DatabaseAnagrafico", &clsElabFileIni::m_DatabaseDirAna},
        {u"DatabaseComuni", &clsElabFileIni::m_DatabaseDirFDR},
        {u"DatabasePratiche", &clsElabFileIni::m_DatabaseDirPrt},
        {u"Tabelle", &clsElabFileIni::m_DatabaseDirTab},
        {u"Documenti", &clsElabFileIni::m_DocDir},
        {u"Programmi", &clsElabFileIni::m_PrgDir},
        {u"ArchiviazionePratiche", &clsElabFileIni::m_ArchDir},
    }};
    for (const RequiredPath& entry : required) {
        if (!readEntry(pathnames, QString::fromUtf16(entry.key), this->*entry.property))
            return false;
    }
    return true;
}

void clsElabFileIni::loadTransmissionFolder() {
    const QString key = QStringLiteral("TrasmissioneTelematica");
    readOptional(pathnames, key, m_TelDir);
    const QString defaultFolder = m_Homedir + QStringLiteral("\\PRTELE\\DATI");
    if (trimBlanks(m_TelDir).isEmpty())
        m_TelDir = defaultFolder;
    if (CreaCartelle(m_TelDir))
        return;
    m_TelDir = defaultFolder;
    CreaCartelle(m_TelDir);
    ScriveEntryIni(pathnames, key, m_TelDir);
}

void clsElabFileIni::loadFilingServiceAddresses() {
    const QString licenza = QStringLiteral("Licenza");
    if (readEntry(licenza, QStringLiteral("sitoInvio"), m_SitoInvio) &&
        trimBlanks(m_SitoInvio).toLower() == filingService::legacyAddress())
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
