/*
 * Turns Jet's stored currency, date and single-precision values into the exact text or the double
 * the SQLite copy keeps. The three functions are independent and share only the epoch and the
 * seconds-per-day constant.
 */
#include "JetValues.h"

#include <QDate>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kovaconf::database::jet {

namespace {

constexpr qint64 SecondsPerDay = 86400;
const QDate JetEpoch(1899, 12, 30);

QString twoDigits(qint64 value) {
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

// The magnitude is split into whole units and a four-digit remainder, with the sign put in front
// separately: -12345600 gives 1234 and 5600, so "-1234.5600", and -5 gives "-0.0005".
QString currencyText(qint64 tenThousandths) {
    // The magnitude as unsigned, so that the smallest amount has one too.
    const quint64 magnitude = tenThousandths < 0 ? 0 - static_cast<quint64>(tenThousandths)
                                                 : static_cast<quint64>(tenThousandths);
    const QString fraction = QString::number(magnitude % 10000).rightJustified(4, u'0');
    return (tenThousandths < 0 ? QStringLiteral("-") : QString()) +
           QString::number(magnitude / 10000) + u'.' + fraction;
}

// The coarse bound keeps the later cast to qint64 within range; the year test below does the exact
// rejection.
QVariant dateTimeText(double days) {
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return {};
    double wholeDays = 0;
    // modf truncates toward zero and the fraction's sign is dropped, so -1.25 is one day before
    // the epoch at 06:00:00, that is 1899-12-29 06:00:00.
    const double fraction = std::fabs(std::modf(days, &wholeDays));
    // Rounding can reach a full day: 0.9999999 gives 86400 seconds, which the next line carries
    // into 1899-12-31 and the modulo below turns into 00:00:00.
    const qint64 seconds = std::llround(fraction * SecondsPerDay);
    const QDate date = JetEpoch.addDays(static_cast<qint64>(wholeDays) + seconds / SecondsPerDay);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return {};
    const qint64 time = seconds % SecondsPerDay;
    return QString(date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + twoDigits(time / 3600) +
                   u':' + twoDigits(time / 60 % 60) + u':' + twoDigits(time % 60));
}

// to_chars writes the shortest text that reads back as the same float, and strtod reads that text
// as a double; infinities and NaN skip the round trip.
double singleValue(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

} // namespace kovaconf::database::jet
