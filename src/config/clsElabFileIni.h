// clsElabFileIni: the configuration model of QUARO.INI. This file holds its access to
// single entries of the file by its bare name and the Windows queries that place it.
#pragma once

#include <QString>
#include <cstdint>

namespace kovaconf::config {

class clsElabFileIniTestPeer;

class clsElabFileIni {
public:
    // ---- Entry access: one entry of "QUARO.INI" in the user's Windows directory ----

    // Reads a key with a 255-character buffer: returns the count (0 for a missing key
    // and for an empty value) and puts the first count characters in sValore.
    int LeggeEntryIni(const QString& sSezione, const QString& sChiave, QString& sValore);

    // Writes a key; a null sChiave removes the section, a null sValore the key.
    // Nonzero on success, 0 on failure.
    int ScriveEntryIni(const QString& sSezione, const QString& sChiave, const QString& sValore);

    // Why the last failed ScriveEntryIni failed, in Italian.
    const QString& lastWriteError() const { return m_lastWriteError; }

    // ---- Platform queries ----

    // The part of strString before its first NUL.
    static QString TerminateString(const QString& strString);

    // The system Windows directory in lower case, cut before "\system" when present.
    QString GetWinDir() const;

    // The Windows directory of the current user (per user on a terminal server).
    QString GetUserWinDir() const;

    // The logon name of the current user.
    QString GetUser() const;

    // ---- Model properties: the values of QUARO.INI as loaded ----

    // ---- Loading: the whole file into the model ----

    // ---- Saving: section/key/value triplets into the file ----

private:
    friend class clsElabFileIniTestPeer;

    // Brings the user's copy of the file in line with the shared copy on a terminal
    // server; the first step of every access to the file.
    void SincronizzaIni();

    bool EsisteFile(const QString& path) const;
    bool EsisteDir(const QString& path) const;

    // Creates every level of path (a trailing "\" is removed from the caller's variable);
    // false as soon as a directory cannot be created.
    bool CreaCartelle(QString& path) const;

    // True (-1) on a terminal server, as the last SincronizzaIni found; False (0) before.
    std::int16_t TerminalServer = 0;

    QString m_lastWriteError;
};

} // namespace kovaconf::config
