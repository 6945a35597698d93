// The writers of clsElabFileIni: ScriveIni over a list of section, key, value triplets
// and Write_SecWizard, which switches the presentation dialog off.
#include "IniProfile.h"
#include "clsElabFileIni.h"
#include "platform/FactsScope.h"

namespace kovaconf::config {

int clsElabFileIni::ScriveIni(const QStringList& aValori) {
    const platform::FactsScope operation;
    SincronizzaIni();
    // The whole triplets are written in one rewrite of the file. One element after them is
    // a spare; two are an incomplete triplet, which raises the error after the writes. A
    // triplet that cannot be written does not stop the others, but the result is then a
    // failure with its reason: a save that lost some of its entries must not look like a
    // success.
    std::vector<ProfileEdit> edits;
    for (qsizetype i = 0; i + 2 < aValori.size(); i += 3)
        edits.push_back({aValori.at(i), aValori.at(i + 1), aValori.at(i + 2)});
    const bool incomplete = aValori.size() % 3 == 2;
    m_lastWriteError.clear();
    const bool written =
        !edits.empty() && writePrivateProfileStrings(edits, iniFile(), &m_lastWriteError);
    if (incomplete)
        throw subscriptOutOfRange();
    return written ? 1 : 0;
}

bool clsElabFileIni::Write_SecWizard() {
    SincronizzaIni();
    ScriveEntryIni(QStringLiteral("Wizard"), QStringLiteral("DialogoPresentazione"),
                   QStringLiteral("False"));
    return true;
}

} // namespace kovaconf::config
