/*
 * Holds INI content in memory as an ordered list of sections, each an ordered list of key/value
 * pairs. full and installation fill a fresh object through the chainable set, tests adjust it with
 * set and remove, and bytes renders the text. Lookups of sections and keys ignore case. iniEntry
 * reads one value back from a file on disk through config::getPrivateProfileString.
 */
#include "QuaroIni.h"

#include "config/IniProfile.h"

namespace kovaconf::testing {

QuaroIni QuaroIni::full(const QString& tag) {
    // With tag "old", the root is "C:\OLD" and the Pathnames values become "C:\OLD\ANA" and so on.
    // Other values keep the tag as given, such as "old-drive", so a test can tell which file a
    // value came from.
    const QString root = QStringLiteral("C:\\") + tag.toUpper();
    QuaroIni ini;
    const QString pathnames = QStringLiteral("Pathnames");
    ini.set(pathnames, QStringLiteral("Homedir"), root)
        .set(pathnames, QStringLiteral("DatabaseAnagrafico"), root + QStringLiteral("\\ANA"))
        .set(pathnames, QStringLiteral("DatabaseComuni"), root + QStringLiteral("\\FDR"))
        .set(pathnames, QStringLiteral("DatabasePratiche"), root + QStringLiteral("\\PRT"))
        .set(pathnames, QStringLiteral("Tabelle"), root + QStringLiteral("\\TAB"))
        .set(pathnames, QStringLiteral("Documenti"), root + QStringLiteral("\\DOC"))
        .set(pathnames, QStringLiteral("Programmi"), root + QStringLiteral("\\PRG"))
        .set(pathnames, QStringLiteral("ArchiviazionePratiche"), root + QStringLiteral("\\ARC"))
        .set(pathnames, QStringLiteral("TrasmissioneTelematica"), root + QStringLiteral("\\TEL"))
        .set(pathnames, QStringLiteral("DriveTrasmissioneTelematica"),
             tag + QStringLiteral("-drive"));
    ini.set(QStringLiteral("STAMPA"), QStringLiteral("StampantePCL"),
            tag + QStringLiteral(" printer"));
    const QString tm = QStringLiteral("TUTTOMODELLI");
    ini.set(tm, QStringLiteral("DatabaseAnagrafico"), root + QStringLiteral("\\TM\\ANA"))
        .set(tm, QStringLiteral("DatabaseComuni"), root + QStringLiteral("\\TM\\FDR"))
        .set(tm, QStringLiteral("DatabasePratiche"), root + QStringLiteral("\\TM\\PRT"));
    const QString licenza = QStringLiteral("Licenza");
    ini.set(licenza, QStringLiteral("Denominazione"), tag + QStringLiteral(" denominazione"))
        .set(licenza, QStringLiteral("Email"), tag + QStringLiteral("@example.it"))
        .set(licenza, QStringLiteral("sitoInvio"),
             QStringLiteral("https://") + tag + QStringLiteral(".example.it"))
        .set(licenza, QStringLiteral("sitoPdfa"),
             QStringLiteral("https://") + tag + QStringLiteral(".example.it/pdfa"))
        .set(licenza, QStringLiteral("gestoreposta"), tag + QStringLiteral(" posta"))
        .set(licenza, QStringLiteral("UserIdInfoCamere"), tag + QStringLiteral("-user"));
    const QString cciaa = QStringLiteral("cameracommercio");
    // Two numbered entries per chamber key; for i = 2, SedecameraCommercio2 is "old-sede2".
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        ini.set(cciaa, QStringLiteral("SedecameraCommercio") + n, tag + QStringLiteral("-sede") + n)
            .set(cciaa, QStringLiteral("Modbollo") + n, tag + QStringLiteral("-bollo") + n)
            .set(cciaa, QStringLiteral("EstremiAutorizzazione") + n,
                 tag + QStringLiteral("-estremi") + n);
    }
    ini.set(QStringLiteral("Pagamento"), QStringLiteral("CodPagamento"),
            tag + QStringLiteral("-pag"));
    ini.set(QStringLiteral("Wizard"), QStringLiteral("DialogoPresentazione"),
            tag + QStringLiteral("-pres"))
        .set(QStringLiteral("Wizard"), QStringLiteral("DialogoImportazione"),
             tag + QStringLiteral("-imp"));
    ini.set(QStringLiteral("QUARO"), QStringLiteral("Versione"), tag + QStringLiteral("-ver"))
        .set(QStringLiteral("QUARO"), QStringLiteral("Tipoinstallazione"),
             tag + QStringLiteral("-tipo"))
        .set(QStringLiteral("QUARO"), QStringLiteral("Aggiornamento"),
             tag + QStringLiteral("-agg"));
    // Each component gets Name, Location and Version; for example, Componente1.Name is
    // "old-comp1-name".
    for (int i = 1; i <= 2; ++i) {
        const QString key = QStringLiteral("Componente") + QString::number(i);
        const QString value = tag + QStringLiteral("-comp") + QString::number(i);
        ini.set(QStringLiteral("Componenti"), key + QStringLiteral(".Name"),
                value + QStringLiteral("-name"))
            .set(QStringLiteral("Componenti"), key + QStringLiteral(".Location"),
                 value + QStringLiteral("-loc"))
            .set(QStringLiteral("Componenti"), key + QStringLiteral(".Version"),
                 value + QStringLiteral("-ver"));
    }
    // Each application gets four entries, such as Appl2.Path = "old-appl2-path".
    for (int i = 1; i <= 2; ++i) {
        const QString key = QStringLiteral("Appl") + QString::number(i);
        const QString value = tag + QStringLiteral("-appl") + QString::number(i);
        const QString section = QStringLiteral("Applicativi");
        ini.set(section, key + QStringLiteral(".Name"), value + QStringLiteral("-name"))
            .set(section, key + QStringLiteral(".Location"), value + QStringLiteral("-loc"))
            .set(section, key + QStringLiteral(".Path"), value + QStringLiteral("-path"))
            .set(section, key + QStringLiteral(".Method"), value + QStringLiteral("-method"));
    }
    // Unlike the root, this path uses lowercase "c:\" and the tag as given: "c:\old\dike.exe".
    ini.set(QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"),
            QStringLiteral("c:\\") + tag + QStringLiteral("\\dike.exe"));
    ini.set(QStringLiteral("Export"), QStringLiteral("FlagParcellazione"),
            tag + QStringLiteral("-flag"));
    return ini;
}

QuaroIni QuaroIni::installation(const QString& homedir, const QString& versione,
                                const QString& aggiornamento) {
    QuaroIni ini;
    ini.set(QStringLiteral("Pathnames"), QStringLiteral("Homedir"), homedir)
        .set(QStringLiteral("QUARO"), QStringLiteral("Versione"), versione)
        .set(QStringLiteral("QUARO"), QStringLiteral("Aggiornamento"), aggiornamento);
    return ini;
}

// A new section is appended at the end, so sections keep the order in which they were first set.
QuaroIni& QuaroIni::set(const QString& section, const QString& key, const QString& value) {
    auto found = std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& s) {
        return s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
    if (found == m_sections.end()) {
        m_sections.append({section, {}});
        // Recomputed after the append, since append can invalidate iterators.
        found = m_sections.end() - 1;
    }
    // An existing key, whatever its spelling, gets the new value in place and keeps its first
    // spelling and position, so set never creates a duplicate key.
    for (auto& entry : found->entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return *this;
        }
    }
    found->entries.append({key, value});
    return *this;
}

// Removes matching keys from every matching section. Emptied sections stay and still print their
// header, and a missing section or key changes nothing.
QuaroIni& QuaroIni::remove(const QString& section, const QString& key) {
    for (Section& s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            s.entries.removeIf([&](const auto& entry) {
                return entry.first.compare(key, Qt::CaseInsensitive) == 0;
            });
    }
    return *this;
}

QByteArray QuaroIni::bytes() const {
    QString text;
    for (const Section& section : m_sections) {
        // CRLF endings and no blank line between sections.
        text += QLatin1Char('[') + section.name + QStringLiteral("]\r\n");
        for (const auto& [key, value] : section.entries)
            text += key + QLatin1Char('=') + value + QStringLiteral("\r\n");
    }
    // toLatin1 gives one byte per character, and characters outside Latin-1 become '?'.
    return text.toLatin1();
}

QString iniEntry(const QString& nativePath, const QString& section, const QString& key) {
    QString value;
    // An empty default with a 255-character buffer, so a missing entry reads as an empty string.
    config::getPrivateProfileString(section, key, QStringLiteral(""), value, 255, nativePath);
    return value;
}

} // namespace kovaconf::testing
