/*
 * Implements `kovaconf config dump`. It checks its arguments and that the prefix exists, then
 * loads QUARO.INI into a fresh clsElabFileIni. It turns the model into JSON through two tables of
 * member-function pointers: one for getters with no argument, one for getters taking an index. A
 * failed load is still dumped, with loaded set to false, so the printed object has the same three
 * keys either way.
 */
#include "ConfigCommand.h"

#include "PrefixCheck.h"
#include "Terminal.h"
#include "Usage.h"
#include "config/IndexedTable.h"
#include "config/clsElabFileIni.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kovaconf::app {

namespace {

using config::clsElabFileIni;

// Pairs a JSON key with a getter of the model; the key text is read as Latin-1.
struct PlainProperty {
    const char* name;
    QString (clsElabFileIni::*getter)() const;
};

// Same pairing for getters that take an index and return one text per index.
struct IndexedProperty {
    const char* name;
    QString (clsElabFileIni::*getter)(int) const;
};

// Each row becomes one key of "properties", in this order; a new plain property needs only a row
// here.
constexpr PlainProperty plainProperties[] = {
    {"FlagParcellazione", &clsElabFileIni::FlagParcellazione},
    {"PrgDir", &clsElabFileIni::PrgDir},
    {"ProgFirma", &clsElabFileIni::ProgFirma},
    {"DatabaseDirPrt", &clsElabFileIni::DatabaseDirPrt},
    {"TMDatabaseDirPrt", &clsElabFileIni::TMDatabaseDirPrt},
    {"DatabaseDirFDR", &clsElabFileIni::DatabaseDirFDR},
    {"TMDatabaseDirFDR", &clsElabFileIni::TMDatabaseDirFDR},
    {"DatabaseDirTab", &clsElabFileIni::DatabaseDirTab},
    {"DatabaseDirAna", &clsElabFileIni::DatabaseDirAna},
    {"TMDatabaseDirAna", &clsElabFileIni::TMDatabaseDirAna},
    {"TelDir", &clsElabFileIni::TelDir},
    {"DocDir", &clsElabFileIni::DocDir},
    {"Homedir", &clsElabFileIni::Homedir},
    {"ArchDir", &clsElabFileIni::ArchDir},
    {"TipoInst", &clsElabFileIni::TipoInst},
    {"KovaVer", &clsElabFileIni::KovaVer},
    {"KovaUpdate", &clsElabFileIni::KovaUpdate},
    {"LicDenom", &clsElabFileIni::LicDenom},
    {"UserId", &clsElabFileIni::UserId},
    {"LicEmail", &clsElabFileIni::LicEmail},
    {"SitoInvio", &clsElabFileIni::SitoInvio},
    {"Sitopdfa", &clsElabFileIni::Sitopdfa},
    {"GestorePosta", &clsElabFileIni::GestorePosta},
    {"TelDrive", &clsElabFileIni::TelDrive},
    {"Visualizza_first", &clsElabFileIni::Visualizza_first},
    {"Visualizza_Dimport", &clsElabFileIni::Visualizza_Dimport},
    {"ErrDataReport", &clsElabFileIni::ErrDataReport},
    {"GestionePagamento", &clsElabFileIni::GestionePagamento},
    {"StampanteV", &clsElabFileIni::StampanteV},
};

// Each row becomes one array under "indexed", with one text per index of IndexedTable.
constexpr IndexedProperty indexedProperties[] = {
    {"GestioneCCSede", &clsElabFileIni::GestioneCCSede},
    {"GestioneCCBollo", &clsElabFileIni::GestioneCCBollo},
    {"GestioneCCEstremi", &clsElabFileIni::GestioneCCEstremi},
    {"CompName", &clsElabFileIni::CompName},
    {"CompLoc", &clsElabFileIni::CompLoc},
    {"CompVer", &clsElabFileIni::CompVer},
    {"AppName", &clsElabFileIni::AppName},
    {"AppLoc", &clsElabFileIni::AppLoc},
    {"AppPath", &clsElabFileIni::AppPath},
    {"AppMethod", &clsElabFileIni::AppMethod},
};

QJsonObject dump(const clsElabFileIni& model, bool loaded) {
    QJsonObject properties;
    for (const PlainProperty& property : plainProperties)
        properties.insert(QLatin1String(property.name), (model.*property.getter)());
    QJsonObject indexed;
    for (const IndexedProperty& property : indexedProperties) {
        QJsonArray texts;
        // Both bounds are inclusive: if FirstIndex were 1 and LastIndex 3, each array would hold
        // three texts, for indices 1, 2 and 3.
        for (int i = config::IndexedTable::FirstIndex; i <= config::IndexedTable::LastIndex; ++i)
            texts.append((model.*property.getter)(i));
        indexed.insert(QLatin1String(property.name), texts);
    }
    // Whatever the load did, the object carries exactly the keys loaded, properties and indexed.
    return QJsonObject{{QStringLiteral("loaded"), loaded},
                       {QStringLiteral("properties"), properties},
                       {QStringLiteral("indexed"), indexed}};
}

} // namespace

int runConfig(const QStringList& arguments) {
    // The action is checked before the prefix, so a misuse is reported even when no prefix exists.
    if (arguments.isEmpty())
        return commandMisuse("config", QStringLiteral("Manca l'azione di config (dump)."));
    if (arguments.first() != u"dump")
        return commandMisuse("config",
                             QStringLiteral("Azione sconosciuta per config: ") + arguments.first());
    if (arguments.size() > 1)
        return commandMisuse("config", QStringLiteral("Argomento in più: ") + arguments.at(1));
    // A missing prefix stops here, before any model is built.
    if (!requireExistingPrefix())
        return ExitFailure;
    clsElabFileIni model;
    // A false load is not fatal: the getters are still read and dumped.
    const bool loaded = model.LeggeFileIni();
    if (!loaded) {
        const QString unreadable = model.unreadableReason();
        // The model may give no reason; in that case only the JSON is printed.
        if (!unreadable.isEmpty())
            printError(unreadable);
    }
    // Compact form keeps the whole object on one output line.
    printLine(QString::fromUtf8(QJsonDocument(dump(model, loaded)).toJson(QJsonDocument::Compact)));
    // Success even after a failed load, because that outcome travels in the "loaded" field.
    return ExitSuccess;
}

} // namespace kovaconf::app
