// A database connection in the manner of an ADO Connection: provider, provider
// properties, connection string and mode, opened on the embedded SQLite engine.
#pragma once

#include "ConnectionString.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringView>

namespace kovaconf::database {

// ADO connection modes.
inline constexpr int adModeUnknown = 0;
inline constexpr int adModeRead = 1;
inline constexpr int adModeReadWrite = 3;
inline constexpr int adModeShareDenyNone = 16;

// The provider name the component uses; it stands for the embedded engine.
inline constexpr QStringView jetProvider = u"Microsoft.Jet.OLEDB.4.0";

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The connection string; parsing throws KovaError on malformed text.
    void setConnectionString(const QString& text);
    QString connectionString() const;

    // "Provider" and the other provider properties ("Data Source", ...), which live
    // in the connection string.
    void setProvider(const QString& provider);
    void setProperty(const QString& name, const QString& value);
    QString property(const QString& name) const;

    void setMode(int mode);

    // Opens the file named by "Data Source" (a Windows-shaped path resolved through the
    // prefix) without ever creating it. Throws KovaError, naming the file, when it is
    // missing, not a database, an Access database, or cannot be opened.
    void open();

    // Closes and releases the engine's connection; harmless when already closed.
    // Every recordset opened on it must be gone first.
    void close() noexcept;

    bool isOpen() const;

    // The Windows-shaped path of the database ("Data Source").
    QString dataSource() const;

    // The engine's connection; throws KovaError when the connection is closed.
    QSqlDatabase database() const;

private:
    void checkFile(const QString& nativePath) const;
    QString connectOptions() const;

    ConnectionString m_connectionString;
    int m_mode = adModeUnknown;
    QString m_name;
};

} // namespace kovaconf::database
