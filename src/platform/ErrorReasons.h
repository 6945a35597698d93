// The Italian reasons of failures reported by the system, the SQLite engine and the library
// loader: every message a user or a host sees takes its reason from here.
#pragma once

#include <QString>

namespace kovaconf::platform {

// The reason of an operating-system error number ("Permesso negato (Permission denied)").
// The system's English text follows in parentheses for support.
QString systemReason(int errorNumber);

// The same, from the English text the system gave for an error number (as Qt's file classes
// report it); a text that is no system error's is kept, introduced as such.
QString systemReasonFromText(const QString& englishText);

// The reason of an SQLite result code (primary or extended), with the engine's own text,
// when there is one, in parentheses; a negative code (none known) is found from the text.
QString sqliteReason(int resultCode, const QString& englishText);

// The reason the dynamic loader gave for a library it could not load or a symbol it could
// not find (the text of dlerror), with that text in parentheses.
QString loaderReason(const QString& englishText);

} // namespace kovaconf::platform
