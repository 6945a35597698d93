/*
 * Reads the version, update level, up to 100 numbered components and PCL printer of a QUARO.INI
 * copy through the profile functions, and writes into a copy the entries another copy has and it
 * lacks. read() builds the values. takeFrom() is then called on the target's entries with the
 * source's, comparing fields with surrounding blanks ignored. Write failures are not reported,
 * because write() discards the result of writePrivateProfileString.
 */
#include "InstallationEntries.h"

#include "Blanks.h"
#include "IniProfile.h"

namespace kovaconf::config {

namespace {

// A read delivers at most 254 characters of each value.
constexpr int readBufferSize = 255;
constexpr int lastComponent = 100;

const QString quaroSection = QStringLiteral("QUARO");
const QString componentSection = QStringLiteral("COMPONENTI");

// Keys are 1-based: index 0 with ".Name" gives "Componente1.Name".
QString componentKey(std::size_t index, const QString& field) {
    return QStringLiteral("Componente") + QString::number(index + 1) + field;
}

void write(const QString& file, const QString& section, const QString& key, const QString& value) {
    writePrivateProfileString(section, key, value, file);
}

} // namespace

QString InstallationEntries::readEntry(const QString& file, const QString& section,
                                       const QString& key) {
    QString value;
    // An empty value and a missing key both come back as an empty string.
    if (getPrivateProfileString(section, key, QStringLiteral(""), value, readBufferSize, file) == 0)
        return QStringLiteral("");
    return value;
}

InstallationEntries InstallationEntries::read(const QString& file) {
    InstallationEntries entries;
    entries.versione = readEntry(file, quaroSection, QStringLiteral("Versione"));
    entries.aggiornamento = readEntry(file, quaroSection, QStringLiteral("Aggiornamento"));
    for (std::size_t i = 0; i < lastComponent; ++i) {
        Component component;
        component.name =
            readEntry(file, componentSection, componentKey(i, QStringLiteral(".Name")));
        // The list ends at the first missing name, so components numbered after a gap are never
        // read.
        if (component.name.isEmpty())
            break;
        component.location =
            readEntry(file, componentSection, componentKey(i, QStringLiteral(".Location")));
        component.version =
            readEntry(file, componentSection, componentKey(i, QStringLiteral(".Version")));
        entries.components.push_back(component);
    }
    entries.stampante = readEntry(file, QStringLiteral("STAMPA"), QStringLiteral("StampantePcl"));
    return entries;
}

void InstallationEntries::takeFrom(const InstallationEntries& source, const QString& file) const {
    if (trimBlanks(versione) != trimBlanks(source.versione))
        write(file, quaroSection, QStringLiteral("Versione"), source.versione);
    if (trimBlanks(aggiornamento) != trimBlanks(source.aggiornamento))
        write(file, quaroSection, QStringLiteral("Aggiornamento"), source.aggiornamento);
    takeComponents(source, file);
    // The printer is only filled in where this copy has none; an existing printer is never
    // overwritten.
    if (!source.stampante.isEmpty() && stampante.isEmpty())
        write(file, QStringLiteral("STAMPA"), QStringLiteral("StampantePcl"), source.stampante);
}

void InstallationEntries::takeComponents(const InstallationEntries& source,
                                         const QString& file) const {
    for (std::size_t i = 0; i < source.components.size(); ++i) {
        const Component& from = source.components[i];
        // A source component with a blank name ends the copy, and the components after it are not
        // looked at.
        if (trimBlanks(from.name).isEmpty())
            return;
        // A source component beyond this copy's list is compared with an empty one, so it differs
        // whenever any of its fields is not blank.
        const Component to = i < components.size() ? components[i] : Component{};
        const bool differs = trimBlanks(from.name) != trimBlanks(to.name) ||
                             trimBlanks(from.location) != trimBlanks(to.location) ||
                             trimBlanks(from.version) != trimBlanks(to.version);
        if (!differs)
            continue;
        const std::pair<const QString*, const char16_t*> fields[] = {
            {&from.name, u".Name"}, {&from.location, u".Location"}, {&from.version, u".Version"}};
        for (const auto& [value, suffix] : fields) {
            // Blank source fields are skipped, so the target's value for such a field is kept
            // rather than cleared.
            if (!trimBlanks(*value).isEmpty())
                write(file, componentSection, componentKey(i, QString::fromUtf16(suffix)), *value);
        }
    }
}

} // namespace kovaconf::config
