// Jet's stored forms of currency, dates and single-precision numbers turned into the
// values the SQLite copy keeps: exact decimal text, ISO date text, the shortest double.
#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace kovaconf::database::jet {

// A currency amount, stored as ten-thousandths: "-1234.5600".
QString currencyText(qint64 tenThousandths);

// A date, stored as days since 1899-12-30 with the time of day as the fraction (whose sign
// is ignored before that day): "2004-07-15 13:45:00", to the nearest second. Null when the
// number is no date Jet can hold (years 100 to 9999).
QVariant dateTimeText(double days);

// A single-precision number as the double with the same shortest decimal form (1.1f is 1.1).
double singleValue(float value);

} // namespace kovaconf::database::jet
