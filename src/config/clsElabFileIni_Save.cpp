// The writers of clsElabFileIni: ScriveIni over a list of section, key, value triplets
// and Write_SecWizard, which switches the presentation dialog off.
#include "clsElabFileIni.h"

namespace kovaconf::config {

int clsElabFileIni::ScriveIni(const QStringList& aValori) {
    SincronizzaIni();
    int result = 0;
    const qsizetype upperBound = aValori.size() - 1;
    for (qsizetype i = 0; i <= upperBound - 1; i += 3) {
        if (i + 2 > upperBound)
            throw subscriptOutOfRange();
        result = ScriveEntryIni(aValori.at(i), aValori.at(i + 1), aValori.at(i + 2));
    }
    return result;
}

bool clsElabFileIni::Write_SecWizard() {
    SincronizzaIni();
    ScriveEntryIni(QStringLiteral("Wizard"), QStringLiteral("DialogoPresentazione"),
                   QStringLiteral("False"));
    return true;
}

} // namespace kovaconf::config
