// The texts the printer wizard shows in its message boxes (its captions and labels are
// in its form).
#pragma once

#include <QString>

namespace kovaconf::wizard::texts {

inline QString configurationCaption() {
    return QStringLiteral("QUARO  - Configurazione");
}

inline QString noticeCaption() {
    return QStringLiteral("Informazione");
}

// A printer was added but its name could not be written to the settings file.
inline QString printerNotRecorded(const QString& printer, const QString& reason) {
    QString text =
        QStringLiteral("Impossibile registrare la stampante \"%1\" in QUARO.INI.").arg(printer);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

} // namespace kovaconf::wizard::texts
