/*
 * Opens and closes the three reference connections. cnCom is set up through provider and
 * data-source properties. cnPra and cnAna are opened through a whole connection string that also
 * carries the database password. All three are opened read-write.
 */
#include "ReferenceConnections.h"

#include "DatabaseSettings.h"

namespace kovaconf::database {

namespace {

// The cnPra / cnAna way: a whole connection string carrying the database password.
void openWithPassword(Connection& connection, const QString& file) {
    // The keys are set one by one and the text is handed over whole; the mode is set before open
    // so that open uses it.
    ConnectionString text;
    text.setValue(QStringLiteral("Provider"), jetProvider.toString());
    text.setValue(QStringLiteral("Data Source"), file);
    text.setValue(QStringLiteral("Jet OLEDB:Database Password"), databasePassword());
    connection.setConnectionString(text.toString());
    connection.setMode(adModeReadWrite);
    connection.open();
}

} // namespace

void ReferenceConnections::open(const DatabaseDirectories& directories) {
    m_cnCom.setProvider(QStringLiteral("Microsoft.jet.oledb.4.0"));
    m_cnCom.setProperty(QStringLiteral("Data source"),
                        directories.comuni + QStringLiteral("\\FEDRALKP.MDB"));
    m_cnCom.setMode(adModeReadWrite);
    m_cnCom.open();
    openWithPassword(m_cnPra, directories.pratiche + QStringLiteral("\\PRABIL.MDB"));
    openWithPassword(m_cnAna, directories.anagrafico + QStringLiteral("\\ANATELBIL.MDB"));
}

void ReferenceConnections::close() noexcept {
    m_cnCom.close();
    m_cnPra.close();
    m_cnAna.close();
}

} // namespace kovaconf::database
