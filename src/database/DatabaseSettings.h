// The database settings of the prefix: the password of the filings and registry
// databases (never logged or shown) and how long a connection waits for a lock.
#pragma once

#include <QString>

namespace kovaconf::database {

// "database/password": the password that the filings and registry connections carry.
QString databasePassword();

// "database/busyTimeout": milliseconds a statement waits while another connection
// holds the database locked.
int busyTimeoutMilliseconds();

} // namespace kovaconf::database
