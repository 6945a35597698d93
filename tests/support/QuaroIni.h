// Test support: a QUARO.INI built in memory section by section and written as the
// component's files are (Windows-1252, CRLF), plus the prefix paths of its copies.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kovaconf::testing {

class QuaroIni {
public:
    // Every key the loader reads, with values that carry `tag` ("old", "new", ...):
    // two chambers, two components and two applications.
    static QuaroIni full(const QString& tag);

    // Only the installation entries the terminal-server merge looks at.
    static QuaroIni installation(const QString& homedir, const QString& versione,
                                 const QString& aggiornamento);

    QuaroIni& set(const QString& section, const QString& key, const QString& value);
    QuaroIni& remove(const QString& section, const QString& key);

    QByteArray bytes() const;

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    QList<Section> m_sections;
};

// Reads one entry of a native file through the INI layer (empty when missing).
QString iniEntry(const QString& nativePath, const QString& section, const QString& key);

} // namespace kovaconf::testing
