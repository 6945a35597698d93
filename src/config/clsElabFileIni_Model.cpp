// The properties of clsElabFileIni: getters return what is stored; setters convert any
// value to text, directory setters end it with "\". None of them touches the file.
#include "clsElabFileIni.h"

namespace kovaconf::config {

namespace {

// A value as text, the way the component's variants convert: Booleans as "True" and
// "False", nothing (an invalid or null value) as the empty text.
QString text(const QVariant& value) {
    // Booleans are tested first because toString would give lower-case "true" and "false"; a
    // setter given true stores "True".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // toString gives a null string for an invalid QVariant; it is replaced by an empty one, so a
    // getter never returns a null string after a set.
    const QString converted = value.toString();
    return converted.isNull() ? QStringLiteral("") : converted;
}

// Builds on text, so its conversions apply first: "C:\KOVA" becomes "C:\KOVA\", "C:\KOVA\" stays
// as it is, and an empty or invalid value becomes "\" alone.
QString directoryText(const QVariant& value) {
    const QString converted = text(value);
    return converted.endsWith(QLatin1Char('\\')) ? converted : converted + QLatin1Char('\\');
}

} // namespace

// Getters hand back the stored text unchanged: a value stored by the loader keeps the form it had
// in the file, with no backslash added.
QString clsElabFileIni::FlagParcellazione() const {
    return m_FlagParcellazione;
}

void clsElabFileIni::setFlagParcellazione(const QVariant& value) {
    m_FlagParcellazione = text(value);
}

QString clsElabFileIni::PrgDir() const {
    return m_PrgDir;
}

void clsElabFileIni::setPrgDir(const QVariant& value) {
    m_PrgDir = directoryText(value);
}

QString clsElabFileIni::ProgFirma() const {
    return m_ProgFirma;
}

void clsElabFileIni::setProgFirma(const QVariant& value) {
    m_ProgFirma = text(value);
}

QString clsElabFileIni::DatabaseDirPrt() const {
    return m_DatabaseDirPrt;
}

void clsElabFileIni::setDatabaseDirPrt(const QVariant& value) {
    m_DatabaseDirPrt = directoryText(value);
}

QString clsElabFileIni::TMDatabaseDirPrt() const {
    return m_TMDatabaseDirPrt;
}

void clsElabFileIni::setTMDatabaseDirPrt(const QVariant& value) {
    m_TMDatabaseDirPrt = directoryText(value);
}

QString clsElabFileIni::DatabaseDirFDR() const {
    return m_DatabaseDirFDR;
}

void clsElabFileIni::setDatabaseDirFDR(const QVariant& value) {
    m_DatabaseDirFDR = directoryText(value);
}

QString clsElabFileIni::TMDatabaseDirFDR() const {
    return m_TMDatabaseDirFDR;
}

void clsElabFileIni::setTMDatabaseDirFDR(const QVariant& value) {
    m_TMDatabaseDirFDR = directoryText(value);
}

QString clsElabFileIni::DatabaseDirTab() const {
    return m_DatabaseDirTab;
}

void clsElabFileIni::setDatabaseDirTab(const QVariant& value) {
    m_DatabaseDirTab = directoryText(value);
}

QString clsElabFileIni::DatabaseDirAna() const {
    return m_DatabaseDirAna;
}

void clsElabFileIni::setDatabaseDirAna(const QVariant& value) {
    m_DatabaseDirAna = directoryText(value);
}

QString clsElabFileIni::TMDatabaseDirAna() const {
    return m_TMDatabaseDirAna;
}

void clsElabFileIni::setTMDatabaseDirAna(const QVariant& value) {
    m_TMDatabaseDirAna = directoryText(value);
}

QString clsElabFileIni::TelDir() const {
    return m_TelDir;
}

// The loader may leave this folder without its final backslash, but a value set here always gets
// one, so the getter's form depends on which of the two stored it last.
void clsElabFileIni::setTelDir(const QVariant& value) {
    m_TelDir = directoryText(value);
}

QString clsElabFileIni::DocDir() const {
    return m_DocDir;
}

void clsElabFileIni::setDocDir(const QVariant& value) {
    m_DocDir = directoryText(value);
}

QString clsElabFileIni::Homedir() const {
    return m_Homedir;
}

// The loader builds two values from this folder: the default transmission folder, Homedir plus
// "\PRTELE\DATI", and the error report path.
void clsElabFileIni::setHomedir(const QVariant& value) {
    m_Homedir = directoryText(value);
}

QString clsElabFileIni::ArchDir() const {
    return m_ArchDir;
}

void clsElabFileIni::setArchDir(const QVariant& value) {
    m_ArchDir = directoryText(value);
}

QString clsElabFileIni::TipoInst() const {
    return m_TipoInst;
}

void clsElabFileIni::setTipoInst(const QVariant& value) {
    m_TipoInst = text(value);
}

QString clsElabFileIni::KovaVer() const {
    return m_KovaVer;
}

// Version and update are plain text properties: an integer given here is stored as its decimal
// text.
void clsElabFileIni::setKovaVer(const QVariant& value) {
    m_KovaVer = text(value);
}

QString clsElabFileIni::KovaUpdate() const {
    return m_KovaUpdate;
}

void clsElabFileIni::setKovaUpdate(const QVariant& value) {
    m_KovaUpdate = text(value);
}

QString clsElabFileIni::LicDenom() const {
    return m_LicDenom;
}

void clsElabFileIni::setLicDenom(const QVariant& value) {
    m_LicDenom = text(value);
}

QString clsElabFileIni::UserId() const {
    return m_UserId;
}

void clsElabFileIni::setUserId(const QVariant& value) {
    m_UserId = text(value);
}

QString clsElabFileIni::LicEmail() const {
    return m_LicEmail;
}

void clsElabFileIni::setLicEmail(const QVariant& value) {
    m_LicEmail = text(value);
}

QString clsElabFileIni::SitoInvio() const {
    return m_SitoInvio;
}

void clsElabFileIni::setSitoInvio(const QVariant& value) {
    m_SitoInvio = text(value);
}

QString clsElabFileIni::Sitopdfa() const {
    return m_Sitopdfa;
}

void clsElabFileIni::setSitopdfa(const QVariant& value) {
    m_Sitopdfa = text(value);
}

QString clsElabFileIni::GestorePosta() const {
    return m_GestorePosta;
}

void clsElabFileIni::setGestorePosta(const QVariant& value) {
    m_GestorePosta = text(value);
}

QString clsElabFileIni::TelDrive() const {
    return m_TelDrive;
}

void clsElabFileIni::setTelDrive(const QVariant& value) {
    // The drive goes through the directory conversion, so "K:" is stored as "K:\".
    m_TelDrive = directoryText(value);
}

QString clsElabFileIni::Visualizza_first() const {
    return m_Visualizza_first;
}

void clsElabFileIni::setVisualizza_first(const QVariant& value) {
    m_Visualizza_first = text(value);
}

QString clsElabFileIni::Visualizza_Dimport() const {
    return m_Visualizza_Dimport;
}

void clsElabFileIni::setVisualizza_Dimport(const QVariant& value) {
    m_Visualizza_Dimport = text(value);
}

QString clsElabFileIni::ErrDataReport() const {
    return m_ErrDataReport;
}

// A successful LeggeFileIni overwrites this value with the home folder plus "\ERRDATA.TXT", so
// what is set here lasts only until the next full load.
void clsElabFileIni::setErrDataReport(const QVariant& value) {
    m_ErrDataReport = text(value);
}

// No range check happens in this getter; the answer, and any error for a bad Index, comes from
// IndexedTable::at.
QString clsElabFileIni::GestioneCCSede(int Index) const {
    return m_GestioneCCSede.at(Index);
}

// The indexed setters convert with text, never with directoryText, so no backslash is added even
// to a location or a path.
void clsElabFileIni::setGestioneCCSede(int Index, const QVariant& value) {
    m_GestioneCCSede.set(Index, text(value));
}

QString clsElabFileIni::GestioneCCBollo(int Index) const {
    return m_GestioneCCBollo.at(Index);
}

void clsElabFileIni::setGestioneCCBollo(int Index, const QVariant& value) {
    m_GestioneCCBollo.set(Index, text(value));
}

QString clsElabFileIni::GestioneCCEstremi(int Index) const {
    return m_GestioneCCEstremi.at(Index);
}

void clsElabFileIni::setGestioneCCEstremi(int Index, const QVariant& value) {
    m_GestioneCCEstremi.set(Index, text(value));
}

QString clsElabFileIni::CompName(int Index) const {
    return m_CompName.at(Index);
}

// The loader fills this same table through IndexedTable::set, number by number from 1, after
// clearing it at the start of each load.
void clsElabFileIni::setCompName(int Index, const QVariant& value) {
    m_CompName.set(Index, text(value));
}

QString clsElabFileIni::CompLoc(int Index) const {
    return m_CompLoc.at(Index);
}

void clsElabFileIni::setCompLoc(int Index, const QVariant& value) {
    m_CompLoc.set(Index, text(value));
}

QString clsElabFileIni::CompVer(int Index) const {
    return m_CompVer.at(Index);
}

void clsElabFileIni::setCompVer(int Index, const QVariant& value) {
    m_CompVer.set(Index, text(value));
}

QString clsElabFileIni::AppName(int Index) const {
    return m_AppName.at(Index);
}

void clsElabFileIni::setAppName(int Index, const QVariant& value) {
    m_AppName.set(Index, text(value));
}

QString clsElabFileIni::AppLoc(int Index) const {
    return m_AppLoc.at(Index);
}

void clsElabFileIni::setAppLoc(int Index, const QVariant& value) {
    m_AppLoc.set(Index, text(value));
}

QString clsElabFileIni::AppPath(int Index) const {
    return m_AppPath.at(Index);
}

void clsElabFileIni::setAppPath(int Index, const QVariant& value) {
    m_AppPath.set(Index, text(value));
}

QString clsElabFileIni::AppMethod(int Index) const {
    return m_AppMethod.at(Index);
}

void clsElabFileIni::setAppMethod(int Index, const QVariant& value) {
    m_AppMethod.set(Index, text(value));
}

QString clsElabFileIni::GestionePagamento() const {
    return m_GestionePagamento;
}

void clsElabFileIni::setGestionePagamento(const QVariant& value) {
    m_GestionePagamento = text(value);
}

// Unlike the other properties, this one takes and stores a QString, so Booleans and numbers get no
// conversion.
QString clsElabFileIni::StampanteV() const {
    return m_StampanteV;
}

void clsElabFileIni::setStampanteV(const QString& value) {
    // A null string is stored as empty, matching what text gives for an invalid value.
    m_StampanteV = value.isNull() ? QStringLiteral("") : value;
}

} // namespace kovaconf::config
