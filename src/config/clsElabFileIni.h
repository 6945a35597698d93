// clsElabFileIni: the in-memory model of QUARO.INI, its single-entry reader and writer,
// the whole-file loader, the triplet writer, the edition queries and the terminal-server sync.
#pragma once

#include "config/FileStamps.h"
#include "config/IndexedTable.h"
#include "platform/Registry.h"
#include "platform/VersionRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace kovaconf::config {

class clsElabFileIniTestPeer;
class SyncMemory;

class clsElabFileIni {
public:
    clsElabFileIni() = default;

    // Properties, in the order of the class's interface. Text setters accept any value and
    // store it as text; directory setters append "\" when the text does not end with one.
    QString FlagParcellazione() const;
    void setFlagParcellazione(const QVariant& value);
    QString PrgDir() const;
    void setPrgDir(const QVariant& value);
    QString ProgFirma() const;
    void setProgFirma(const QVariant& value);
    QString DatabaseDirPrt() const;
    void setDatabaseDirPrt(const QVariant& value);
    QString TMDatabaseDirPrt() const;
    void setTMDatabaseDirPrt(const QVariant& value);
    QString DatabaseDirFDR() const;
    void setDatabaseDirFDR(const QVariant& value);
    QString TMDatabaseDirFDR() const;
    void setTMDatabaseDirFDR(const QVariant& value);
    QString DatabaseDirTab() const;
    void setDatabaseDirTab(const QVariant& value);
    QString DatabaseDirAna() const;
    void setDatabaseDirAna(const QVariant& value);
    QString TMDatabaseDirAna() const;
    void setTMDatabaseDirAna(const QVariant& value);
    QString TelDir() const;
    void setTelDir(const QVariant& value);
    QString DocDir() const;
    void setDocDir(const QVariant& value);
    QString Homedir() const;
    void setHomedir(const QVariant& value);
    QString ArchDir() const;
    void setArchDir(const QVariant& value);
    QString TipoInst() const;
    void setTipoInst(const QVariant& value);
    QString KovaVer() const;
    void setKovaVer(const QVariant& value);
    QString KovaUpdate() const;
    void setKovaUpdate(const QVariant& value);
    QString LicDenom() const;
    void setLicDenom(const QVariant& value);
    QString UserId() const;
    void setUserId(const QVariant& value);
    QString LicEmail() const;
    void setLicEmail(const QVariant& value);
    QString SitoInvio() const;
    void setSitoInvio(const QVariant& value);
    QString Sitopdfa() const;
    void setSitopdfa(const QVariant& value);
    QString GestorePosta() const;
    void setGestorePosta(const QVariant& value);
    QString TelDrive() const;
    void setTelDrive(const QVariant& value);
    QString Visualizza_first() const;
    void setVisualizza_first(const QVariant& value);
    QString Visualizza_Dimport() const;
    void setVisualizza_Dimport(const QVariant& value);
    QString ErrDataReport() const;
    void setErrDataReport(const QVariant& value);

    // Indexed properties: Index 0 to 100, any other raises KovaError 9.
    QString GestioneCCSede(int Index) const;
    void setGestioneCCSede(int Index, const QVariant& value);
    QString GestioneCCBollo(int Index) const;
    void setGestioneCCBollo(int Index, const QVariant& value);
    QString GestioneCCEstremi(int Index) const;
    void setGestioneCCEstremi(int Index, const QVariant& value);
    QString CompName(int Index) const;
    void setCompName(int Index, const QVariant& value);
    QString CompLoc(int Index) const;
    void setCompLoc(int Index, const QVariant& value);
    QString CompVer(int Index) const;
    void setCompVer(int Index, const QVariant& value);
    QString AppName(int Index) const;
    void setAppName(int Index, const QVariant& value);
    QString AppLoc(int Index) const;
    void setAppLoc(int Index, const QVariant& value);
    QString AppPath(int Index) const;
    void setAppPath(int Index, const QVariant& value);
    QString AppMethod(int Index) const;
    void setAppMethod(int Index, const QVariant& value);

    QString GestionePagamento() const;
    void setGestionePagamento(const QVariant& value);
    QString StampanteV() const;
    void setStampanteV(const QString& value);

    // Loads every entry of QUARO.INI into the properties; false when a required entry is
    // missing or empty. The entries after a missing one are loaded all the same. The plain
    // properties that the dialog shows and saves become empty when their entry is missing;
    // the others keep the value of an earlier load.
    bool LeggeFileIni();

    // The required entries that the last LeggeFileIni found missing or empty, in file order.
    struct IniEntryName {
        QString section;
        QString key;
    };
    const QList<IniEntryName>& missingEntries() const { return m_missingEntries; }

    // Writes the section, key, value triplets of aValori in order (a null key removes the
    // section, a null value the key), in one rewrite of the file: 1 when all were written,
    // 0 when there was none or any failed (the first reason in lastWriteError()). Two
    // elements past the last whole triplet raise KovaError 9 after the writes.
    int ScriveIni(const QStringList& aValori);

    // Switches the presentation dialog off; true whatever the write's outcome.
    bool Write_SecWizard();

    // Edition queries on the version record of the machine.
    bool IsWinNt40() const;
    bool IsWin2000Server();
    bool IsWin2003Server();
    bool IsWin2008Server();
    bool IsWinNT40TS() const;
    bool IsWin2000TS();
    bool IsWin2003TS();
    bool IsWin2008TS();

    // Reads a string (1), multi-string (7, inner NULs kept) or 32-bit number (4) value into
    // rValue; false, with rValue unchanged, when the key or value cannot be read.
    bool QueryValue(platform::registry::HKEY lPredefinedKey, const QString& sKeyName,
                    const QString& sValueName, QVariant& rValue) const;

    // ---- Entry access: one entry of "QUARO.INI" in the user's Windows directory ----

    // Reads a key with a 255-character buffer: returns the count (0 for a missing key
    // and for an empty value) and puts the first count characters in sValore.
    int LeggeEntryIni(const QString& sSezione, const QString& sChiave, QString& sValore);

    // Writes a key; a null sChiave removes the section, a null sValore the key.
    // Nonzero on success, 0 on failure.
    int ScriveEntryIni(const QString& sSezione, const QString& sChiave, const QString& sValore);

    // Why the last failed ScriveEntryIni failed, in Italian.
    const QString& lastWriteError() const { return m_lastWriteError; }

    // Why QUARO.INI cannot be read, in Italian: a prefix that does not exist, or the file and
    // the system's reason; empty when the file can be read. No synchronisation runs first.
    QString unreadableReason() const;

    // ---- Platform queries ----

    // The part of strString before its first NUL.
    static QString TerminateString(const QString& strString);

    // The system Windows directory in lower case, cut before "\system" when present.
    QString GetWinDir() const;

    // The Windows directory of the current user (per user on a terminal server).
    QString GetUserWinDir() const;

    // The logon name of the current user.
    QString GetUser() const;

private:
    friend class clsElabFileIniTestPeer;

    // An edition record queried once and kept, as the server tests remember it.
    struct RememberedVersion {
        platform::OsVersionInfoEx record;
        bool filled = false;
    };

    // The plain text properties, stored by the loader as read.
    QString m_FlagParcellazione = QStringLiteral("");
    QString m_PrgDir = QStringLiteral("");
    QString m_ProgFirma = QStringLiteral("");
    QString m_DatabaseDirPrt = QStringLiteral("");
    QString m_TMDatabaseDirPrt = QStringLiteral("");
    QString m_DatabaseDirFDR = QStringLiteral("");
    QString m_TMDatabaseDirFDR = QStringLiteral("");
    QString m_DatabaseDirTab = QStringLiteral("");
    QString m_DatabaseDirAna = QStringLiteral("");
    QString m_TMDatabaseDirAna = QStringLiteral("");
    QString m_TelDir = QStringLiteral("");
    QString m_DocDir = QStringLiteral("");
    QString m_Homedir = QStringLiteral("");
    QString m_ArchDir = QStringLiteral("");
    QString m_TipoInst = QStringLiteral("");
    QString m_KovaVer = QStringLiteral("");
    QString m_KovaUpdate = QStringLiteral("");
    QString m_LicDenom = QStringLiteral("");
    QString m_UserId = QStringLiteral("");
    QString m_LicEmail = QStringLiteral("");
    QString m_SitoInvio = QStringLiteral("");
    QString m_Sitopdfa = QStringLiteral("");
    QString m_GestorePosta = QStringLiteral("");
    QString m_TelDrive = QStringLiteral("");
    QString m_Visualizza_first = QStringLiteral("");
    QString m_Visualizza_Dimport = QStringLiteral("");
    QString m_ErrDataReport = QStringLiteral("");
    QString m_GestionePagamento = QStringLiteral("");
    QString m_StampanteV = QStringLiteral("");

    IndexedTable m_GestioneCCSede;
    IndexedTable m_GestioneCCBollo;
    IndexedTable m_GestioneCCEstremi;
    IndexedTable m_CompName;
    IndexedTable m_CompLoc;
    IndexedTable m_CompVer;
    IndexedTable m_AppName;
    IndexedTable m_AppLoc;
    IndexedTable m_AppPath;
    IndexedTable m_AppMethod;

    RememberedVersion m_versione2000;
    RememberedVersion m_versione2003;
    RememberedVersion m_versione2008;

    // True (-1) on a terminal server, as the last SincronizzaIni found; False (0) before.
    std::int16_t TerminalServer = 0;

    // The answer of the four terminal-server tests, kept while the machine's facts they came
    // from (the revision of the prefix settings and, when read, the registry) are unchanged.
    quint64 m_factsRevision = 0;
    FileStamps m_factsRegistry;
    std::int16_t m_factsTerminalServer = 0;

    // Loading steps.
    struct EnumeratedKey;
    struct Enumeration;
    void clearIndexedTables();
    enum class WhenMissing { Keep, Clear };
    bool readEntry(const QString& section, const QString& key, QString& value);
    void readOptional(const QString& section, const QString& key, QString& property);
    void readShown(const QString& section, const QString& key, QString& property);
    void readRequired(const QString& section, const QString& key, QString& property,
                      WhenMissing whenMissing);
    void loadRequiredPaths();
    void loadTransmissionFolder();
    void loadPrinterAndLicence();
    void loadFilingServiceAddresses();
    void loadChambers();
    void loadPaymentAndWizard();
    void loadInstalledVersion();
    void loadComponentsAndApplications();
    void loadSignatureAndExport();
    void loadEnumeration(const Enumeration& enumeration);

    // Edition helpers.
    static const RememberedVersion& remember(RememberedVersion& kept, std::uint32_t size);
    static bool suiteMatches(std::uint16_t suite);
    long QueryValueEx(platform::registry::HKEY hKey, const QString& sValueName,
                      QVariant& rValue) const;

    // Terminal-server synchronisation.
    void SincronizzaIni();
    std::int16_t terminalServerTests();
    void mergeCopies(SyncMemory& memory, const QString& environment);
    static QString syncEnvironment();
    int AllineaIni(const QString& daFile, const QString& aFile) const;
    QString NomeCartellaProfilo() const;
    // The windows folder of the user's profile folder, as the synchronisation finds it.
    QString profileWindowsDirectory(const QString& userWindows) const;
    // The file the entry reader and writer use: "QUARO.INI" of the user's Windows directory.
    QString iniFile() const;
    QString CercaCartellaSetup() const;
    QString rememberedSetupFolder() const;
    static QString scanClassKeys();

    bool EsisteFile(const QString& path) const;
    bool EsisteDir(const QString& path) const;

    // Creates every level of path (a trailing "\" is removed from the caller's variable);
    // false as soon as a directory cannot be created.
    bool CreaCartelle(QString& path) const;

    QString m_lastWriteError;
    QList<IniEntryName> m_missingEntries;
};

} // namespace kovaconf::config
