// The installation entries of a QUARO.INI copy that the terminal-server merge carries from
// the shared copy to the others: version, update level, components and PCL printer.
#pragma once

#include <QString>
#include <vector>

namespace kovaconf::config {

struct InstallationEntries {
    struct Component {
        QString name;
        QString location;
        QString version;
    };

    QString versione;
    QString aggiornamento;
    QString stampante;
    // Components 1, 2, ... up to the first missing name, at most 100.
    std::vector<Component> components;

    // Reads one entry of a file (a full path), as the single-entry reader does.
    static QString readEntry(const QString& file, const QString& section, const QString& key);

    // Reads the entries of a file; missing values are empty.
    static InstallationEntries read(const QString& file);

    // Writes into `file` what `source` has and these entries lack: a version or update level
    // that differs beyond surrounding blanks, the non-empty fields of each differing component,
    // a printer where this copy has none.
    void takeFrom(const InstallationEntries& source, const QString& file) const;

private:
    void takeComponents(const InstallationEntries& source, const QString& file) const;
};

} // namespace kovaconf::config
