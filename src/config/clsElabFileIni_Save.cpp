// The writers of clsElabFileIni: ScriveIni over a list of section, key, value triplets
// and Write_SecWizard, which switches the presentation dialog off.
#include "clsElabFileIni.h"

namespace kovaconf::config {

int clsElabFileIni::ScriveIni(const QStringList& aValori) {
    SincronizzaIni();
    // Every triplet is written even after a failure, but a failure anywhere is the
    // result: a save that lost some of its entries must not look like a success. The
    // first failure's reason is the one reported; later writes that succeed clear theirs.
    int result = 0;
    bool anyFailed = false;
    QString firstError;
    const qsizetype upperBound = aValori.size() - 1;
    for (qsizetype i = 0; i <= upperBound - 1; i += 3) {
        if (i + 2 > upperBound) {
            m_lastWriteError = firstError;
            throw subscriptOutOfRange();
        }
        result = ScriveEntryIni(aValori.at(i), aValori.at(i + 1), aValori.at(i + 2));
        if (result == 0 && !anyFailed)
            firstError = m_lastWriteError;
        anyFailed = anyFailed || result == 0;
    }
    if (anyFailed)
        m_lastWriteError = firstError;
    return anyFailed ? 0 : result;
}

bool clsElabFileIni::Write_SecWizard() {
    SincronizzaIni();
    ScriveEntryIni(QStringLiteral("Wizard"), QStringLiteral("DialogoPresentazione"),
                   QStringLiteral("False"));
    return true;
}

} // namespace kovaconf::config
